#pragma once

#include "core/platform/linux/gl_context_setup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine2d
{

// Which surface the program asks for at start-up.
enum class GLSurfaceKind
{
    kAuto,     // a window when a display exists, else an off-screen surface
    kWindow,   // a window or nothing
    kHeadless, // an off-screen surface, even when a display exists
};

struct GLSurfaceOptions
{
    GLSurfaceKind kind = GLSurfaceKind::kAuto;
    // Size in points: the window's size, or the off-screen surface's size before scaling.
    int width = 960;
    int height = 640;
    // Pixels per point of an off-screen surface; a window takes its own from the display.
    float headlessContentScale = 1.0f;
    std::string title = "engine2d";
    bool wantsVsync = true;
};

// What a backend can do. Common code reads these flags, never the backend's type.
struct GLSurfaceCapabilities
{
    bool hasWindow = false; // shown on a display; presenting swaps its buffers
    bool hasVsync = false;  // presenting waits for the display's refresh
};

// A GL ES 2 context with the surface it draws on: a window, or an off-screen framebuffer of
// the same format (RGBA8, depth 24, stencil 8, no multisampling). Owns the context and its
// GL objects. Main thread only; GL calls need makeCurrent first.
class GLSurface
{
public:
    // Largest width or height, in points or pixels, a surface is made with.
    static constexpr int kMaxSide = 16384;

    // Picks the backend once, from the options and whether a display exists, and logs the
    // choice. Null, after logging, when no surface of an acceptable kind can be made.
    static std::unique_ptr<GLSurface> create(const GLSurfaceOptions& options);

    virtual ~GLSurface();
    GLSurface(const GLSurface&) = delete;
    GLSurface& operator=(const GLSurface&) = delete;

    // Short text for logs: "SDL window", "headless EGL (surfaceless)".
    virtual const char* getBackendName() const = 0;

    // Makes the context current on the calling thread. False, after logging, on failure.
    virtual bool makeCurrent() = 0;

    // New size in points. A window asks the window system and takes the size it gets; an
    // off-screen surface reallocates its framebuffer (its contents are lost). False, after
    // logging, for a size out of range or a failed allocation; the old size then stays.
    virtual bool resize(int width, int height) = 0;

    // Reads the size again after the window system changed it; nothing for an off-screen
    // surface.
    virtual void refreshSize();

    // Shows the frame drawn since the last call: a window swaps its buffers (waiting for the
    // refresh when it has vsync), an off-screen surface flushes. Counts presented frames.
    bool present();

    const GLSurfaceCapabilities& getCapabilities() const;
    const GLFramebufferBits& getFramebufferBits() const;
    int getPointWidth() const;
    int getPointHeight() const;
    int getPixelWidth() const;
    int getPixelHeight() const;
    // Pixels per point, horizontally.
    float getContentScale() const;
    std::uint64_t getPresentCount() const;

    // The framebuffer that stands for the screen: 0 for a window, the off-screen one else.
    // Code that binds its own framebuffer binds this one back, never plain 0.
    unsigned int getDefaultFramebuffer() const;
    void bindDefaultFramebuffer() const;

    // Reads a region of the screen framebuffer as RGBA8. x and y are GL window coordinates of
    // the region's bottom-left pixel; the rows come out top-down (row 0 is the region's top).
    // Reads the frame being drawn, so call it before present. The framebuffer binding is
    // restored. False, after logging, for a region outside the surface or a failed read.
    bool readPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) const;
    bool readFrame(std::vector<std::uint8_t>& rgba) const;

protected:
    GLSurface() = default;

    virtual bool presentFrame() = 0;

    void setSize(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight);

    GLSurfaceCapabilities m_capabilities;
    GLFramebufferBits m_framebufferBits;
    unsigned int m_defaultFramebuffer = 0;

private:
    int m_pointWidth = 0;
    int m_pointHeight = 0;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    std::uint64_t m_presentCount = 0;
};

} // namespace engine2d
