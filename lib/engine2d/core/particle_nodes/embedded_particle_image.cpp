/*
 * Turns the Base64 text of an embedded image into an SGImage in three steps: decode the text,
 * inflate the bytes under a size cap, and let the image decoder detect the format. Each step needs
 * a non-empty or successful result from the one before, and the first failure ends with null.
 */
#include "core/particle_nodes/embedded_particle_image.h"

#include "core/image/SGImage.h"
#include "core/log/SGLog.h"
#include "core/support/base64.h"
#include "core/support/zip_utils.h"

#include <climits>

namespace engine2d
{

SGImage* decodeEmbeddedParticleImage(const std::string& base64Text)
{
    // The length is narrowed to unsigned int below; a longer text would be cut to a wrong length
    // without this test.
    if (base64Text.size() > UINT_MAX)
    {
        SGLogError("particle image: %zu bytes of Base64 text is too long", base64Text.size());
        return nullptr;
    }
    const ByteBuffer decoded =
        base64Decode(reinterpret_cast<const unsigned char*>(base64Text.data()),
                     static_cast<unsigned int>(base64Text.size()));
    if (decoded.empty())
    {
        SGLogError("particle image: the Base64 text does not decode");
        return nullptr;
    }
    const ByteBuffer inflated =
        inflateBufferWithLimit(decoded.data(), static_cast<unsigned int>(decoded.size()),
                               kDefaultInflateHintBytes, kMaxEmbeddedParticleImageBytes);
    if (inflated.empty())
    {
        SGLogError("particle image: %zu Base64-decoded bytes do not inflate within %zu bytes",
                    decoded.size(), kMaxEmbeddedParticleImageBytes);
        return nullptr;
    }
    auto* image = new SGImage();
    if (!image->initWithImageData(inflated.data(), static_cast<int>(inflated.size()),
                                  SGImage::kFmtUnKnown))
    {
        // The new image is not handed out on failure, so its one reference is given up here.
        image->release();
        return nullptr;
    }
    return image;
}

} // namespace engine2d
