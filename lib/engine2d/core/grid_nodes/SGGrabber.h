#pragma once

#include "core/base/SGObject.h"

#include <cstdint>

namespace engine2d
{

class SGTexture2D;

// Renders into a texture through a framebuffer object of its own: attach the texture once,
// then bracket each capture with beginCapture and endCapture. Main (GL) thread only.
class SGGrabber : public SGObject
{
public:
    SGGrabber();
    ~SGGrabber() override;

    // Attaches the texture as the framebuffer's colour target. False, after logging, when the
    // framebuffer is not complete: nothing could be drawn into it.
    bool attachTexture(SGTexture2D* texture);
    // Binds the framebuffer and clears it to transparent black, keeping the previous binding
    // and clear colour for endCapture.
    void beginCapture(SGTexture2D* texture);
    void endCapture();

private:
    uint32_t m_framebuffer = 0;
    int32_t m_previousFramebuffer = 0;
    float m_savedClearColor[4] = {};
};

} // namespace engine2d
