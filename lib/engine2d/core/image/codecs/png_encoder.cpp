/*
 * Encodes RGB or RGBA rows as a PNG in memory with libpng. encodePng checks the arguments and
 * creates the libpng structures, then encodeRows writes header, rows and end chunk in that order.
 * libpng hands its output to appendToVector, which grows a local vector, and errors return through
 * failEncode to the setjmp in encodeRows. The caller's vector is replaced only after the end chunk
 * has been written.
 */
#include "core/image/codecs/png_encoder.h"

#include "core/log/SGLog.h"

#include <png.h>

#include <new>

namespace engine2d
{

namespace
{

// Owns the libpng structures outside the function that calls setjmp (see encodeRows).
struct PngWriteState
{
    // Borrowed from encodePng, whose local vector outlives this state.
    std::vector<unsigned char>* out = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~PngWriteState()
    {
        png_destroy_write_struct(&png, &info);
    }
};

// Write callback for libpng. A C++ exception must not travel through libpng's C frames, so a
// failed allocation is caught and reported as a libpng error instead.
void appendToVector(png_structp png, png_bytep data, size_t count)
{
    PngWriteState* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    bool isFull = false;
    try
    {
        state->out->insert(state->out->end(), data, data + count);
    }
    catch (const std::bad_alloc&)
    {
        isFull = true;
    }
    // Jump only after leaving the handler, so no exception is left half-handled.
    if (isFull)
    {
        png_error(png, "out of memory for the encoded bytes");
    }
}

// Nothing to do, as the bytes are already in the vector.
void flushNothing(png_structp png)
{
}

// libpng requires its error handler not to return, hence the jump. It needs no state of its own
// because the message is logged on the spot.
[[noreturn]] void failEncode(png_structp png, png_const_charp message)
{
    SGLogError("image png: encoding failed: %s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp png, png_const_charp message)
{
}

// Holds only trivially destructible locals, so longjmp out of libpng skips no destructor.
bool encodeRows(PngWriteState& state, const unsigned char* pixels, uint32_t width, uint32_t height,
                int channels)
{
    if (setjmp(png_jmpbuf(state.png)) != 0)
    {
        return false;
    }
    png_set_write_fn(state.png, &state, appendToVector, flushNothing);
    png_set_IHDR(state.png, state.info, width, height, 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(state.png, state.info);
    // Widening to size_t first keeps the row offsets below out of 32-bit arithmetic: 1000000 x 4
    // bytes over 1000000 rows is far beyond it.
    const size_t rowBytes = size_t(width) * channels;
    for (uint32_t y = 0; y < height; ++y)
    {
        png_write_row(state.png, pixels + y * rowBytes);
    }
    png_write_end(state.png, nullptr);
    return true;
}

} // namespace

bool encodePng(const unsigned char* pixels, uint32_t width, uint32_t height, int channels,
               std::vector<unsigned char>& out)
{
    // PNG sizes are 31-bit; libpng refuses more than a million per side unless told otherwise.
    if (pixels == nullptr || width == 0 || height == 0 || width > 1000000 || height > 1000000 ||
        (channels != 3 && channels != 4))
    {
        SGLogError("image png: cannot encode %u x %u pixels of %d channels", width, height,
                   channels);
        return false;
    }
    std::vector<unsigned char> encoded;
    PngWriteState state;
    state.out = &encoded;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failEncode, ignoreWarning);
    // If only the info structure fails, the state's destructor still frees png.
    if (state.png == nullptr || (state.info = png_create_info_struct(state.png)) == nullptr)
    {
        SGLogError("image png: cannot create the encoder");
        return false;
    }
    if (!encodeRows(state, pixels, width, height, channels))
    {
        return false;
    }
    // Reached only on success, so a failed encode leaves the caller's old bytes in place.
    out.swap(encoded);
    return true;
}

} // namespace engine2d
