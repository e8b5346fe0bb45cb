/*
 * Chooses a drawing backend and holds what the backends share: sizes, capabilities, the present
 * count and reading pixels back. The factory tries a window first when one is wanted and a display
 * seems to exist, then falls back to an off-screen surface if the options allow it. A backend
 * fills in the protected state and reports its size through setSize; the getters and the pixel
 * reads rely on those values. Presenting goes through the backend's presentFrame.
 */
#include "core/platform/linux/GLSurface.h"

#include "core/log/SGLog.h"
#include "core/platform/linux/HeadlessEglSurface.h"
#include "core/platform/linux/SdlWindowSurface.h"
#include "core/renderer/gl_queries.h"
#include "core/renderer/pending_draws.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>

namespace engine2d
{

namespace
{
bool hasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

bool isSideInRange(int side)
{
    return side > 0 && side <= GLSurface::kMaxSide;
}

void logChoice(const GLSurface& surface)
{
    SGLogInfo("GL surface: %s, %dx%d points, %dx%d pixels, scale %.2f, vsync %s",
                surface.getBackendName(), surface.getPointWidth(), surface.getPointHeight(),
                surface.getPixelWidth(), surface.getPixelHeight(), surface.getContentScale(),
                surface.getCapabilities().hasVsync ? "on" : "off");
}
} // namespace

std::unique_ptr<GLSurface> GLSurface::create(const GLSurfaceOptions& options)
{
    if (!isSideInRange(options.width) || !isSideInRange(options.height))
    {
        SGLogError("GL surface: size %dx%d is outside 1..%d", options.width, options.height,
                    kMaxSide);
        return nullptr;
    }

    const bool wantsWindow = options.kind == GLSurfaceKind::kWindow ||
                             (options.kind == GLSurfaceKind::kAuto && hasDisplay());
    if (wantsWindow)
    {
        std::unique_ptr<GLSurface> window = SdlWindowSurface::create(options);
        if (window != nullptr)
        {
            logChoice(*window);
            return window;
        }
        // A caller that insisted on a window gets null; only the automatic choice goes on to the
        // off-screen surface.
        if (options.kind == GLSurfaceKind::kWindow)
        {
            return nullptr;
        }
        SGLogWarning("GL surface: no window could be opened, drawing off-screen instead");
    }

    std::unique_ptr<GLSurface> headless =
        HeadlessEglSurface::create(options.width, options.height, options.headlessContentScale);
    if (headless != nullptr)
    {
        logChoice(*headless);
    }
    return headless;
}

GLSurface::~GLSurface() = default;

void GLSurface::refreshSize()
{
}

bool GLSurface::present()
{
    // A failed present is not counted, so the count can lag behind the number of calls.
    if (!presentFrame())
    {
        return false;
    }
    ++m_presentCount;
    return true;
}

const GLSurfaceCapabilities& GLSurface::getCapabilities() const
{
    return m_capabilities;
}

const GLFramebufferBits& GLSurface::getFramebufferBits() const
{
    return m_framebufferBits;
}

int GLSurface::getPointWidth() const
{
    return m_pointWidth;
}

int GLSurface::getPointHeight() const
{
    return m_pointHeight;
}

int GLSurface::getPixelWidth() const
{
    return m_pixelWidth;
}

int GLSurface::getPixelHeight() const
{
    return m_pixelHeight;
}

float GLSurface::getContentScale() const
{
    // Until a backend has set a size the width is 0, and 1 is returned instead of dividing by it.
    return m_pointWidth > 0 ? static_cast<float>(m_pixelWidth) / m_pointWidth : 1.0f;
}

std::uint64_t GLSurface::getPresentCount() const
{
    return m_presentCount;
}

unsigned int GLSurface::getDefaultFramebuffer() const
{
    return m_defaultFramebuffer;
}

void GLSurface::bindDefaultFramebuffer() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_defaultFramebuffer);
}

bool GLSurface::readPixels(int x, int y, int width, int height,
                           std::vector<std::uint8_t>& rgba) const
{
    // Subtracting x from the surface size, rather than adding it to the width, cannot overflow
    // once x is known not to be negative. On a surface 960 pixels wide, x = 900 allows a width of
    // 60 but not 61.
    const bool inside = x >= 0 && y >= 0 && width > 0 && height > 0 && width <= m_pixelWidth - x &&
                        height <= m_pixelHeight - y;
    if (!inside)
    {
        SGLogError("%s: cannot read %dx%d pixels at (%d, %d) from a %dx%d surface",
                    getBackendName(), width, height, x, y, m_pixelWidth, m_pixelHeight);
        return false;
    }

    // Into the framebuffer they were made for, before the read binds the default one.
    flushPendingDraws();
    int previousFramebuffer = 0;
    int previousAlignment = 4;
    queryGLInteger(GL_FRAMEBUFFER_BINDING, previousFramebuffer);
    queryGLInteger(GL_PACK_ALIGNMENT, previousAlignment);
    bindDefaultFramebuffer();
    // Rows must be packed without gaps to fit the buffer below. With an alignment of 8, a row of 3
    // pixels would take 16 bytes instead of 12 and GL would write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<size_t>(height));
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const bool readFailed = takeGLErrors(getBackendName()) != 0;

    // Both settings are put back before the result is examined, so a failed read restores them
    // too.
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    if (readFailed)
    {
        SGLogError("%s: glReadPixels of %dx%d at (%d, %d) failed", getBackendName(), width, height,
                    x, y);
        return false;
    }

    // GL returns the bottom row first; images and PNG files start at the top.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    {
        // Rows are exchanged in pairs from the outside in: with 5 rows, 0 swaps with 4 and 1 with
        // 3, while row 2 stays. A single row needs no swap.
        std::swap_ranges(pixels.begin() + top * rowBytes, pixels.begin() + (top + 1) * rowBytes,
                         pixels.begin() + bottom * rowBytes);
    }
    // The caller's vector changes only here, so a refused or failed read leaves its old contents.
    rgba.swap(pixels);
    return true;
}

bool GLSurface::readFrame(std::vector<std::uint8_t>& rgba) const
{
    return readPixels(0, 0, m_pixelWidth, m_pixelHeight, rgba);
}

// Stores the sizes unchecked; a backend calls it once the new size is really in force, as
// HeadlessEglSurface::resize does after its framebuffer is complete.
void GLSurface::setSize(int pointWidth, int pointHeight, int pixelWidth, int pixelHeight)
{
    m_pointWidth = pointWidth;
    m_pointHeight = pointHeight;
    m_pixelWidth = pixelWidth;
    m_pixelHeight = pixelHeight;
}

} // namespace engine2d
