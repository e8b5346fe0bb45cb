/*
 * Opens a desktop window with an OpenGL ES 2 context through SDL2 and hands it out only once the
 * whole set-up has succeeded. create() makes the object, and init() takes the video subsystem, the
 * window and the context in that order, noting each in a member as it is obtained. A failing step
 * only returns false, because the destructor reads those members and releases what was reached, in
 * reverse order. Sizes are read back from SDL instead of being kept from the request.
 */
#include "core/platform/linux/SdlWindowSurface.h"

#include "core/log/SGLog.h"

#include <SDL.h>

#include <cstring>

namespace engine2d
{

std::unique_ptr<SdlWindowSurface> SdlWindowSurface::create(const GLSurfaceOptions& options)
{
    // A half-built surface dies with this pointer, and its destructor undoes whatever init() had
    // reached.
    std::unique_ptr<SdlWindowSurface> surface(new SdlWindowSurface);
    if (!surface->init(options))
    {
        return nullptr;
    }
    return surface;
}

SdlWindowSurface::~SdlWindowSurface()
{
    // The context goes before the window it was made for, and the video subsystem goes last
    // because both depend on it.
    if (m_context != nullptr)
    {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window != nullptr)
    {
        SDL_DestroyWindow(m_window);
    }
    // SDL counts the holders of a subsystem, so this gives back one reference and only if init()
    // took it.
    if (m_hasVideo)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

const char* SdlWindowSurface::getBackendName() const
{
    return "SDL window";
}

bool SdlWindowSurface::makeCurrent()
{
    if (SDL_GL_GetCurrentContext() == m_context)
    {
        return true;
    }
    if (SDL_GL_MakeCurrent(m_window, m_context) != 0)
    {
        SGLogError("SDL window: SDL_GL_MakeCurrent failed: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlWindowSurface::resize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    {
        SGLogError("SDL window: size %dx%d is outside 1..%d", width, height, kMaxSide);
        return false;
    }
    // SDL returns no result here, so refreshSize() asks for the size the window really has.
    SDL_SetWindowSize(m_window, width, height);
    refreshSize();
    return true;
}

void SdlWindowSurface::refreshSize()
{
    int pointWidth = 0;
    int pointHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    // At a content scale of 2, a window of 800x600 points reports a drawable of 1600x1200 pixels.
    SDL_GetWindowSize(m_window, &pointWidth, &pointHeight);
    SDL_GL_GetDrawableSize(m_window, &pixelWidth, &pixelHeight);
    setSize(pointWidth, pointHeight, pixelWidth, pixelHeight);
}

SDL_Window* SdlWindowSurface::getWindow() const
{
    return m_window;
}

bool SdlWindowSurface::presentFrame()
{
    SDL_GL_SwapWindow(m_window);
    return true;
}

bool SdlWindowSurface::init(const GLSurfaceOptions& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        SGLogError("SDL window: no video: %s", SDL_GetError());
        return false;
    }
    // Set before the next check so that every later failure still releases the subsystem.
    m_hasVideo = true;
    // Without a display SDL falls back to drivers that draw into memory; the headless
    // surface does that better, so they do not count as a window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
        std::strcmp(driver, "dummy") == 0)
    {
        SGLogError("SDL window: no display (video driver %s)",
                    driver != nullptr ? driver : "none");
        return false;
    }

    // Displays without an alpha visual refuse RGBA8; the window then goes without alpha,
    // which only the off-screen read-back would see.
    if (!openWindow(options, 8) && !openWindow(options, 0))
    {
        return false;
    }
    // The swap interval and the GL queries below act on the current context, so this has to come
    // first.
    if (!makeCurrent())
    {
        return false;
    }

    m_capabilities.hasWindow = true;
    m_capabilities.hasVsync = options.wantsVsync && SDL_GL_SetSwapInterval(1) == 0;
    if (options.wantsVsync && !m_capabilities.hasVsync)
    {
        SGLogWarning("SDL window: no vsync (%s); frames are paced by the timer", SDL_GetError());
    }
    // The pixel size must be known before the set-up call below, which makes it the viewport.
    refreshSize();
    return setUpCurrentGLContext(getBackendName(), getPixelWidth(), getPixelHeight(),
                                 m_framebufferBits);
}

bool SdlWindowSurface::openWindow(const GLSurfaceOptions& options, int alphaBits)
{
    // Attributes are global to SDL and are read when the window is created. The reset gives the
    // second attempt a clean start.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (m_window == nullptr)
    {
        SGLogWarning("SDL window: SDL_CreateWindow with %d alpha bits failed: %s", alphaBits,
                    SDL_GetError());
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr)
    {
        SGLogWarning("SDL window: no OpenGL ES 2 context with %d alpha bits: %s", alphaBits,
                    SDL_GetError());
        // Clearing the pointer matters: the retry stores a new window in it, and the destructor
        // would otherwise destroy this one twice if the retry failed early.
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    return true;
}

} // namespace engine2d
