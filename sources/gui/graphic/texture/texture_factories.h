#pragma once

#include <string>

namespace engine2d
{
class SGTexture2D;
}

namespace gui
{

class CAnimTexture;
class CTexture;

// Factories of UI textures. Each returns an autoreleased texture carrying the UI manager's
// default widget shader (none before the manager's init).

// A texture that learns the image's size now and loads at its first draw.
CTexture* createTexture(const std::string& path);
// A texture of a path and a size given without reading the image.
CTexture* createTexture(const std::string& path, int width, int height);
// A texture over an existing engine texture, under a name.
CTexture* createTexture(const std::string& name, engine2d::SGTexture2D* texture);
CAnimTexture* createAnimTexture(int count, int width, int height);
// An empty RGBA8888 texture of width × height pixels with nearest filtering, named "wrt", to
// render into. Null when the engine texture cannot be made.
CTexture* createRenderTexture(int width, int height);

} // namespace gui
