#include "core/particle_nodes/embedded_particle_image.h"

#include "core/log/SGLog.h"
#include "core/platform/SGImage.h"
#include "core/support/base64.h"
#include "core/support/zip_utils.h"

#include <climits>
#include <memory>

namespace engine2d
{

SGImage* decodeEmbeddedParticleImage(const std::string& base64Text)
{
    if (base64Text.size() > UINT_MAX)
    {
        SGLogFormat("particle image: %zu bytes of Base64 text is too long", base64Text.size());
        return nullptr;
    }
    unsigned char* decodedBytes = nullptr;
    const int decodedLength =
        base64Decode(reinterpret_cast<const unsigned char*>(base64Text.data()),
                     static_cast<unsigned int>(base64Text.size()), &decodedBytes);
    const std::unique_ptr<unsigned char[]> decoded(decodedBytes);
    if (decodedLength <= 0)
    {
        SGLogFormat("particle image: the Base64 text does not decode");
        return nullptr;
    }
    unsigned char* inflatedBytes = nullptr;
    const int inflatedLength = inflateBufferWithLimit(
        decoded.get(), static_cast<unsigned int>(decodedLength), &inflatedBytes,
        kDefaultInflateHintBytes, kMaxEmbeddedParticleImageBytes);
    const std::unique_ptr<unsigned char[]> inflated(inflatedBytes);
    if (inflatedLength <= 0)
    {
        SGLogFormat("particle image: %d Base64-decoded bytes do not inflate within %zu bytes",
                    decodedLength, kMaxEmbeddedParticleImageBytes);
        return nullptr;
    }
    auto* image = new SGImage();
    if (!image->initWithImageData(inflated.get(), inflatedLength, SGImage::kFmtUnKnown))
    {
        image->release();
        return nullptr;
    }
    return image;
}

} // namespace engine2d
