#pragma once

#include "core/platform/linux/GLSurface.h"

#include <memory>

namespace engine2d
{

// An off-screen GL ES 2 surface: an EGL context on Mesa's surfaceless platform (or, where
// that is missing, on the default display with a small pbuffer) drawing into a framebuffer
// object of the requested size, so that rendering and reading pixels work as on a window.
class HeadlessEglSurface : public GLSurface
{
public:
    // width and height in points; the framebuffer has width × scale by height × scale pixels.
    // The context is left current. Null, after logging, when no EGL display, config, context
    // or complete framebuffer can be had.
    static std::unique_ptr<HeadlessEglSurface> create(int width, int height, float contentScale);

    ~HeadlessEglSurface() override;

    const char* getBackendName() const override;
    bool makeCurrent() override;
    bool resize(int width, int height) override;

protected:
    bool presentFrame() override;

private:
    struct EglState;
    struct Framebuffer;

    explicit HeadlessEglSurface(float contentScale);

    bool init(int width, int height);
    bool pixelSize(int width, int height, int& pixelWidth, int& pixelHeight) const;

    float m_contentScale;
    std::unique_ptr<EglState> m_egl;
    std::unique_ptr<Framebuffer> m_framebuffer;
};

} // namespace engine2d
