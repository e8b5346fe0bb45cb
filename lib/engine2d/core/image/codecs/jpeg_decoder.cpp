#include "core/image/codecs/jpeg_decoder.h"

#include "core/image/codecs/jpeg_error.h"

#include <jerror.h>

namespace engine2d
{

namespace
{

// Progressive files can hold any number of scans, each a pass over the whole picture; a
// crafted file with thousands of tiny scans would keep a loader thread busy for minutes.
constexpr int kMaxProgressiveScans = 500;

// Working memory libjpeg may take for whole-picture coefficient buffers.
constexpr long kMaxJpegWorkBytes = 512L << 20;

// Everything a decode owns lives here, outside the function that calls setjmp: a libjpeg
// error jumps back over libjpeg's frames, and this destructor then frees what was built.
struct JpegReadState
{
    jpeg_decompress_struct info = {};
    JpegErrorManager error = {};
    jpeg_progress_mgr progress = {};
    DecodedImage image;

    ~JpegReadState()
    {
        // Safe on a half-created decoder: it frees only what was allocated.
        jpeg_destroy_decompress(&info);
    }
};

// Warnings pass silently, except the one for data that ends early: libjpeg would pad the rest
// of the picture with grey and report success.
void checkWarning(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
    {
        info->err->error_exit(info);
    }
}

void limitScans(j_common_ptr info)
{
    const j_decompress_ptr decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->is_decompressor && decoder->input_scan_number > kMaxProgressiveScans)
    {
        failJpeg(info, "too many progressive scans");
    }
}

// CMYK samples to RGB in place, alpha opaque. Files with an Adobe marker store the inks
// inverted, as image editors write them.
void cmykRowToRgba(unsigned char* row, size_t width, bool inverted)
{
    for (size_t x = 0; x < width; ++x, row += 4)
    {
        const unsigned k = inverted ? row[3] : 255 - row[3];
        for (int c = 0; c < 3; ++c)
        {
            const unsigned ink = inverted ? row[c] : 255 - row[c];
            row[c] = static_cast<unsigned char>((ink * k + 127) / 255);
        }
        row[3] = 255;
    }
}

// Holds only trivially destructible locals, so longjmp out of libjpeg skips no destructor.
bool readJpeg(JpegReadState& state, const unsigned char* bytes, size_t length)
{
    jpeg_decompress_struct& info = state.info;
    info.err = initJpegErrorManager(state.error, "decoding");
    state.error.base.emit_message = checkWarning;
    if (setjmp(state.error.jump) != 0)
    {
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxJpegWorkBytes;
    state.progress.progress_monitor = limitScans;
    info.progress = &state.progress;
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    if (!allocateDecodedImage(info.image_width, info.image_height, "jpeg", state.image))
    {
        return false;
    }
    const bool isCmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_width != state.image.width || info.output_height != state.image.height ||
        info.output_components != 4)
    {
        failJpeg(reinterpret_cast<j_common_ptr>(&info), "unexpected output size");
    }
    const size_t rowBytes = size_t(state.image.width) * 4;
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = state.image.pixels.get() + info.output_scanline * rowBytes;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
        {
            failJpeg(reinterpret_cast<j_common_ptr>(&info), "no scanline returned");
        }
        if (isCmyk)
        {
            cmykRowToRgba(row, state.image.width, info.saw_Adobe_marker != 0);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool decodeJpeg(const unsigned char* bytes, size_t length, DecodedImage& image)
{
    JpegReadState state;
    if (!readJpeg(state, bytes, length))
    {
        return false;
    }
    state.image.premultiplied = false;
    image = std::move(state.image);
    return true;
}

} // namespace engine2d
