#pragma once

#include <cstddef>
#include <string>

namespace engine2d
{

class SGImage;

// Largest inflated image a particle property list may embed. Real ones are a few kilobytes;
// the cap keeps a small crafted stream from taking the memory.
constexpr size_t kMaxEmbeddedParticleImageBytes = 8u * 1024u * 1024u;

// Decodes the "textureImageData" text of a particle property list: Base64 of a gzip or zlib
// stream of an image file in any format the image decoder recognises. A new image (reference
// count 1) the caller releases; null, after logging, when any step fails.
SGImage* decodeEmbeddedParticleImage(const std::string& base64Text);

} // namespace engine2d
