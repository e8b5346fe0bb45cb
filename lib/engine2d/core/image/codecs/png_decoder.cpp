/*
 * Decodes a PNG from memory with libpng, asking it to expand each source layout to four bytes per
 * pixel. decodePng creates the libpng structures, and readPng then runs the calls that may jump
 * back on error. Both share PngReadState, which libpng also hands to the read and error callbacks.
 * The result is premultiplied if it has alpha, and moved to the caller only after the whole file
 * has been read.
 */
#include "core/image/codecs/png_decoder.h"

#include "core/log/SGLog.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace engine2d
{

namespace
{

// Everything a decode owns lives here, outside the function that calls setjmp: a libpng
// error jumps back over libpng's frames, and this destructor then frees what was built.
struct PngReadState
{
    const unsigned char* bytes = nullptr;
    size_t length = 0;
    size_t offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // libpng's message for a failed decode, told to the caller.
    char failure[160] = {};
    // Kept here rather than in readPng, so that a jump out of png_read_image still frees the
    // table.
    std::unique_ptr<png_bytep[]> rows;
    DecodedImage image;

    ~PngReadState()
    {
        png_destroy_read_struct(&png, &info, nullptr);
    }
};

void readFromMemory(png_structp png, png_bytep out, size_t count)
{
    PngReadState* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    // offset never passes length, so the subtraction cannot wrap, whereas offset + count could.
    if (count > state->length - state->offset)
    {
        png_error(png, "data ends early");
    }
    std::memcpy(out, state->bytes + state->offset, count);
    state->offset += count;
}

[[noreturn]] void failDecode(png_structp png, png_const_charp message)
{
    auto* state = static_cast<PngReadState*>(png_get_error_ptr(png));
    // Copies the text into the state, cut to 159 characters if longer, so that decodePng can read
    // it after the jump.
    std::snprintf(state->failure, sizeof state->failure, "%s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp png, png_const_charp message)
{
}

// Holds only trivially destructible locals, so longjmp out of libpng skips no destructor.
bool readPng(PngReadState& state)
{
    if (setjmp(png_jmpbuf(state.png)) != 0)
    {
        return false;
    }
    png_set_read_fn(state.png, &state, readFromMemory);
    png_read_info(state.png, state.info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(state.png, state.info, &width, &height, &bitDepth, &colorType, nullptr, nullptr,
                 nullptr);
    // A refusal here is logged by the allocator and does not go through failDecode, so the
    // caller's failure text ends up empty.
    if (!allocateDecodedImage(width, height, "png", state.image))
    {
        return false;
    }
    const bool hasTransparency = png_get_valid(state.png, state.info, PNG_INFO_tRNS) != 0;
    // Until decodePng multiplies the colours, this flag only means that the output has real alpha.
    // It also decides below whether a filler byte is needed.
    state.image.premultiplied = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTransparency;

    if (colorType == PNG_COLOR_TYPE_PALETTE)
    {
        png_set_palette_to_rgb(state.png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
    {
        png_set_expand_gray_1_2_4_to_8(state.png);
    }
    if (hasTransparency)
    {
        // Turns the palette's alpha entries, or the single transparent colour of a grey or RGB
        // picture, into a full alpha channel.
        png_set_tRNS_to_alpha(state.png);
    }
    if (bitDepth == 16)
    {
        png_set_scale_16(state.png);
    }
    // Palette pictures have the colour bit set, so only grey and grey with alpha get here.
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0)
    {
        png_set_gray_to_rgb(state.png);
    }
    if (!state.image.premultiplied)
    {
        // Pictures without alpha have three bytes per pixel at this point; an opaque fourth byte
        // completes RGBA.
        png_set_filler(state.png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(state.png);
    // Must follow all the transformation requests: it applies them to info, so that the row size
    // checked next is that of the expanded output.
    png_read_update_info(state.png, state.info);

    const size_t rowBytes = size_t(state.image.width) * 4;
    // libpng writes whole rows through bare pointers, so a longer row than expected would overrun
    // the pixel buffer.
    if (png_get_rowbytes(state.png, state.info) != rowBytes)
    {
        png_error(state.png, "unexpected row size after expansion");
    }
    state.rows.reset(new (std::nothrow) png_bytep[state.image.height]);
    if (!state.rows)
    {
        png_error(state.png, "out of memory for the row table");
    }
    for (size_t y = 0; y < state.image.height; ++y)
    {
        state.rows[y] = state.image.pixels.get() + y * rowBytes;
    }
    png_read_image(state.png, state.rows.get());
    // Reading up to the end chunk makes a file cut after its pixel data a failure too.
    png_read_end(state.png, nullptr);
    return true;
}

} // namespace

bool decodePng(const unsigned char* bytes, size_t length, DecodedImage& image, std::string& failure)
{
    PngReadState state;
    state.bytes = bytes;
    state.length = length;
    // The state is passed as the error pointer, which is where failDecode looks it up.
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, failDecode, ignoreWarning);
    if (state.png == nullptr)
    {
        SGLogError("image png: cannot create the decoder");
        return false;
    }
    state.info = png_create_info_struct(state.png);
    if (state.info == nullptr)
    {
        SGLogError("image png: cannot create the decoder");
        return false;
    }
    if (!readPng(state))
    {
        failure = state.failure;
        return false;
    }
    if (state.image.premultiplied)
    {
        // Done after the full read because interlaced pictures fill in their rows over several
        // passes.
        premultiplyAlpha(state.image.pixels.get(), size_t(state.image.width) * state.image.height);
    }
    image = std::move(state.image);
    return true;
}

} // namespace engine2d
