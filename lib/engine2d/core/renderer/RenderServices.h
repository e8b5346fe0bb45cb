#pragma once

#include <cstdint>

namespace engine2d
{

// What the rendering classes need of the director and the configuration: the content scale
// factor, the frame clock of the time uniforms, the GL capabilities that decide texture
// formats, and the count of draw calls. The director installs its own at start-up; until
// then (and in tests that install nothing) a default serves: scale 1, frame 0 at 1/60 s, and
// capabilities read from the current GL context. Main (GL) thread only.
class RenderServices
{
public:
    virtual ~RenderServices() = default;

    // Pixels per point.
    virtual float getContentScaleFactor() = 0;
    virtual uint32_t getTotalFrames() = 0;
    virtual double getAnimationInterval() = 0;

    virtual int getMaxTextureSize() = 0;
    virtual bool supportsPVRTC() = 0;
    virtual bool supportsNPOT() = 0;
    virtual bool supportsBGRA8888() = 0;

    // Every draw path calls this once per GL draw call.
    virtual void addDrawCall() = 0;

    // The installed services, else the default ones; never null.
    static RenderServices* current();

    // Not owned; null goes back to the default services.
    static void install(RenderServices* services);

    // Draw calls counted by the default services since the process started.
    static uint32_t defaultDrawCallCount();
};

} // namespace engine2d
