#pragma once

#include "core/platform/linux/GLSurface.h"

#include <memory>

struct SDL_Window;

namespace engine2d
{

// A desktop window opened through SDL2 with an OpenGL ES 2 context (RGBA8 where the display
// offers it, depth 24, stencil 8, double-buffered, no multisampling). Sizes come from SDL:
// the window's in points, the drawable's in pixels, and their ratio is the content scale.
// Holds a reference on SDL's video subsystem while it lives.
class SdlWindowSurface : public GLSurface
{
public:
    // Opens a window of options.width × options.height points titled options.title and
    // leaves its context current. Null, after logging SDL's error, when SDL has no video
    // driver or refuses the window or the context.
    static std::unique_ptr<SdlWindowSurface> create(const GLSurfaceOptions& options);

    ~SdlWindowSurface() override;

    const char* getBackendName() const override;
    bool makeCurrent() override;
    bool resize(int width, int height) override;
    void refreshSize() override;

    SDL_Window* getWindow() const;

protected:
    bool presentFrame() override;

private:
    SdlWindowSurface() = default;

    bool init(const GLSurfaceOptions& options);
    bool openWindow(const GLSurfaceOptions& options, int alphaBits);

    bool m_hasVideo = false;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

} // namespace engine2d
