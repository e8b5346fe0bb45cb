#pragma once

#include <vector>

namespace engine2d
{

class SGTexture2D;

// Texture-cache key of the presets' built-in texture.
constexpr const char* kSGDefaultParticleTextureKey = "__firePngData";

// The built-in particle image as PNG bytes, drawn here rather than shipped: 32 × 32 pixels,
// 8-bit RGBA, white, with an alpha channel forming a soft round spot (highest at the centre,
// 0 at the border). Made on first use.
const std::vector<unsigned char>& defaultParticleImagePng();

// The texture of the built-in image, from the texture cache under
// kSGDefaultParticleTextureKey (decoded and added on first use). Null when it cannot be made.
SGTexture2D* defaultParticleTexture();

} // namespace engine2d
