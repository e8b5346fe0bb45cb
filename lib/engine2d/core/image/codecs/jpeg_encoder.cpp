#include "core/image/codecs/jpeg_encoder.h"

#include "core/image/codecs/jpeg_error.h"
#include "core/log/SGLog.h"

#include <cstdlib>
#include <new>

namespace engine2d
{

namespace
{

// JPEG stores sizes in 16 bits and libjpeg refuses more than this per side.
constexpr uint32_t kMaxJpegSide = 65500;

// Owns the encoder and its output outside the function that calls setjmp (see encodeRows).
struct JpegWriteState
{
    jpeg_compress_struct info = {};
    JpegErrorManager error = {};
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;

    ~JpegWriteState()
    {
        jpeg_destroy_compress(&info);
        // libjpeg's memory destination allocates with malloc.
        std::free(encoded);
    }
};

// Holds only trivially destructible locals, so longjmp out of libjpeg skips no destructor.
bool encodeRows(JpegWriteState& state, const unsigned char* rgb, uint32_t width, uint32_t height,
                int quality)
{
    jpeg_compress_struct& info = state.info;
    info.err = initJpegErrorManager(state.error, "encoding");
    if (setjmp(state.error.jump) != 0)
    {
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &state.encoded, &state.encodedSize);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = size_t(width) * 3;
    while (info.next_scanline < info.image_height)
    {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

bool encodeJpeg(const unsigned char* rgb, uint32_t width, uint32_t height, int quality,
                std::vector<unsigned char>& out)
{
    if (rgb == nullptr || width == 0 || height == 0 || width > kMaxJpegSide ||
        height > kMaxJpegSide || quality < 1 || quality > 100)
    {
        SGLogError("image jpeg: cannot encode %u x %u pixels at quality %d", width, height,
                   quality);
        return false;
    }
    JpegWriteState state;
    if (!encodeRows(state, rgb, width, height, quality))
    {
        return false;
    }
    std::vector<unsigned char> encoded;
    try
    {
        encoded.assign(state.encoded, state.encoded + state.encodedSize);
    }
    catch (const std::bad_alloc&)
    {
        SGLogError("image jpeg: out of memory for %lu encoded bytes", state.encodedSize);
        return false;
    }
    out.swap(encoded);
    return true;
}

} // namespace engine2d
