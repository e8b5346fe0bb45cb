#pragma once

#include "gui/IObject.h"

#include <string>

namespace gui
{

class ITexture;

// An off-screen target the UI renders into, and the pixel read-back from it.
class IFrameBuffer : public IObject
{
public:
    // Redirects drawing into the texture and clears it. False, after logging, when the frame
    // buffer is incomplete: the caller must skip its drawing and still call end.
    virtual bool begin(ITexture* texture) = 0;
    // Binds the frame buffer and render buffer that were bound before begin.
    virtual void end() = 0;
    // Writes the bound frame buffer's width × height pixels as an image file (PNG when the
    // name contains ".png", else JPEG). False when the size is out of range or the file
    // cannot be written.
    virtual bool saveToFile(const std::string& path, int width, int height) = 0;
};

} // namespace gui
