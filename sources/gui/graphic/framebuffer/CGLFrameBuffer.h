#pragma once

#include "gui/graphic/framebuffer/IFrameBuffer.h"

namespace gui
{

// A GL frame-buffer object with a 16-bit depth render buffer, both made at construction and
// deleted with the object, and the bindings it replaced while active.
class CGLFrameBuffer : public IFrameBuffer
{
public:
    // Largest width or height saveToFile reads back.
    static constexpr int kMaxSaveSide = 16384;

    CGLFrameBuffer();
    ~CGLFrameBuffer() override;

    bool begin(ITexture* texture) override;
    void end() override;
    bool saveToFile(const std::string& path, int width, int height) override;

    // Whether the bound frame buffer is complete; logs the reason when not.
    bool _checkFramebufferStatus();

private:
    int m_savedFramebuffer = 0;
    int m_savedRenderbuffer = 0;
    unsigned int m_framebuffer = 0;
    unsigned int m_depthBuffer = 0;
};

} // namespace gui
