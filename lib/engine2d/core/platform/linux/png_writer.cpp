/*
 * Writes RGBA8 pixels as a PNG into a ".part" file beside the target, then renames it over the
 * target. Because the rename replaces the file in one step, a failed write leaves an earlier image
 * at that path intact. Failures are logged and the partial file is removed.
 */
#include "core/platform/linux/png_writer.h"

#include "core/platform/SGLog.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine2d
{

bool writePngRgba8(const std::string& path, const std::uint8_t* rgba, int width, int height)
{
    if (rgba == nullptr || width <= 0 || height <= 0 || width > kMaxPngSide || height > kMaxPngSide)
    {
        SGLogFormat("PNG %s: cannot write a %dx%d image (sides 1..%d, pixels needed)", path.c_str(),
                    width, height, kMaxPngSide);
        return false;
    }

    // libpng's simplified interface reports errors in the image record instead of jumping
    // out of this function.
    png_image image;
    // libpng expects the fields not set below to be zero.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;

    const std::string partPath = path + ".part";
    // Bytes from one row to the next: 640 pixels give 2560. A positive stride means the top row
    // comes first.
    const png_int_32 rowStride = static_cast<png_int_32>(width) * 4;
    if (png_image_write_to_file(&image, partPath.c_str(), 0, rgba, rowStride, nullptr) == 0)
    {
        SGLogFormat("PNG %s: %s", path.c_str(), image.message);
        png_image_free(&image);
        std::remove(partPath.c_str());
        return false;
    }
    if (std::rename(partPath.c_str(), path.c_str()) != 0)
    {
        SGLogFormat("PNG %s: cannot replace it with %s (%s)", path.c_str(), partPath.c_str(),
                    std::strerror(errno));
        std::remove(partPath.c_str());
        return false;
    }
    return true;
}

} // namespace engine2d
