/*
 * Draws a small white spot in memory, encodes it as PNG and turns it into a shared texture. The
 * texture cache is asked first; on a miss the PNG bytes, drawn once and kept for the life of the
 * program, are decoded and added under the same key, so later calls can end at the lookup.
 */
#include "core/particle_nodes/default_particle_texture.h"

#include "core/base/Retained.h"
#include "core/image/SGImage.h"
#include "core/image/codecs/png_encoder.h"
#include "core/textures/SGTextureCache.h"

#include <cmath>

namespace engine2d
{

namespace
{

constexpr int kSide = 32;
// Distance from the centre to the centre of an edge pixel: alpha reaches 0 there.
constexpr float kRadius = (kSide - 1) * 0.5f;

std::vector<unsigned char> drawSpotPng()
{
    std::vector<unsigned char> pixels(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
    {
        for (int x = 0; x < kSide; ++x)
        {
            const float dx = (static_cast<float>(x) - kRadius) / kRadius;
            const float dy = (static_cast<float>(y) - kRadius) / kRadius;
            const float falloff = 1.0f - (dx * dx + dy * dy);
            // Near the centre, at (16, 16), falloff is about 0.998 and alpha becomes 254. At the
            // corner (0, 0) it is 1 - 2 = -1, and squaring that without the test would make the
            // corner opaque.
            const float alpha = falloff > 0.0f ? falloff * falloff : 0.0f;
            unsigned char* pixel = &pixels[(size_t(y) * kSide + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<unsigned char>(std::lround(alpha * 255.0f));
        }
    }
    std::vector<unsigned char> png;
    encodePng(pixels.data(), kSide, kSide, 4, png);
    return png;
}

} // namespace

const std::vector<unsigned char>& defaultParticleImagePng()
{
    static const std::vector<unsigned char> png = drawSpotPng();
    return png;
}

SGTexture2D* defaultParticleTexture()
{
    SGTextureCache* cache = SGTextureCache::sharedTextureCache();
    if (SGTexture2D* texture = cache->textureForKey(kSGDefaultParticleTextureKey))
    {
        return texture;
    }
    const std::vector<unsigned char>& png = defaultParticleImagePng();
    // Takes over the reference that new created, so the image is released on either return.
    auto image = Retained<SGImage>::adopt(new SGImage());
    if (png.empty() || !image->initWithImageData(png.data(), static_cast<int>(png.size()),
                                                 SGImage::kFmtPng, 0, 0, 8))
    {
        return nullptr;
    }
    return cache->addUIImage(image.get(), kSGDefaultParticleTextureKey);
}

} // namespace engine2d
