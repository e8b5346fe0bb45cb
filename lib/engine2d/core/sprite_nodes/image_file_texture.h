#pragma once

namespace engine2d
{

class SGTexture2D;

// The texture cache's texture of an image file; null, logged in the caller's name, when the
// name is null or the image cannot be loaded.
SGTexture2D* imageFileTexture(const char* fileName, const char* caller);

} // namespace engine2d
