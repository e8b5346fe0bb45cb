/*
 * Checks the picture, encodes it to PNG in memory and hands the finished bytes to an atomic file
 * replacement, so a failed encoding never reaches the file.
 */
#include "core/image/png_writer.h"

#include "core/file_io/atomic_file.h"
#include "core/image/codecs/png_encoder.h"
#include "core/log/SGLog.h"

#include <vector>

namespace engine2d
{

bool writePngRgba8(const std::string& path, const std::uint8_t* rgba, int width, int height)
{
    // The sign is checked before the casts to uint32_t below, which would turn a width of -1 into
    // 4294967295.
    if (rgba == nullptr || width <= 0 || height <= 0 || width > kMaxPngSide || height > kMaxPngSide)
    {
        SGLogError("PNG %s: cannot write a %dx%d image (sides 1..%d, pixels needed)", path.c_str(),
                   width, height, kMaxPngSide);
        return false;
    }
    std::vector<unsigned char> encoded;
    if (!encodePng(rgba, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 4, encoded))
    {
        return false;
    }
    // The temporary file replaces path only once complete: a failed write keeps the old file.
    if (!replaceFileAtomically(path, encoded.data(), encoded.size()))
    {
        SGLogError("PNG %s: cannot write %zu bytes", path.c_str(), encoded.size());
        return false;
    }
    return true;
}

} // namespace engine2d
