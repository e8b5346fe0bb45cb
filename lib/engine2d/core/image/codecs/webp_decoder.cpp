/*
 * Reads the header first and decodes straight into a buffer sized from it, so no second copy of
 * the pixels is made. The work goes into a local picture that is moved to the caller's image after
 * the last check, so each failing return leaves that image untouched.
 */
#include "core/image/codecs/webp_decoder.h"

#include "core/log/SGLog.h"

#include <webp/decode.h>

namespace engine2d
{

bool decodeWebp(const unsigned char* bytes, size_t length, bool premultiply, DecodedImage& image)
{
    WebPDecoderConfig config;
    if (WebPInitDecoderConfig(&config) == 0)
    {
        SGLogError("image webp: decoder library version mismatch");
        return false;
    }
    VP8StatusCode status = WebPGetFeatures(bytes, length, &config.input);
    if (status != VP8_STATUS_OK)
    {
        SGLogError("image webp: cannot read the header (status %d)", static_cast<int>(status));
        return false;
    }
    DecodedImage decoded;
    if (!allocateDecodedImage(config.input.width, config.input.height, "webp", decoded))
    {
        return false;
    }
    decoded.premultiplied = premultiply && config.input.has_alpha != 0;
    config.output.colorspace = decoded.premultiplied ? MODE_rgbA : MODE_RGBA;
    // The decoder writes into memory owned by decoded and does not take it over, so
    // WebPFreeDecBuffer below leaves these pixels alive.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = decoded.pixels.get();
    config.output.u.RGBA.stride = decoded.width * 4;
    config.output.u.RGBA.size = decoded.byteCount();
    status = WebPDecode(bytes, length, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK)
    {
        SGLogError("image webp: decoding failed (status %d)", static_cast<int>(status));
        return false;
    }
    image = std::move(decoded);
    return true;
}

} // namespace engine2d
