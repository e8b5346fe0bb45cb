/*
 * Draws without a window: an EGL context renders into a framebuffer object that stands for the
 * screen. Creation checks the scale, opens or reuses the process-wide display, makes a context
 * and, where needed, a tiny pbuffer, then lets resize build the first attachments. Later size
 * changes take the same path and swap the attachments under an unchanged framebuffer name. GL work
 * needs this surface's context current, so resizing and destruction make it current themselves.
 * The destructor also cleans up after a creation that stopped halfway.
 */
#include "core/platform/linux/HeadlessEglSurface.h"

#include "core/log/SGLog.h"
#include "core/renderer/gl_queries.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cmath>

namespace engine2d
{

namespace
{
constexpr float kMaxContentScale = 8.0f;

// One EGL display serves every off-screen surface and stays initialised until the process
// ends. Terminating it would unload Mesa's driver with the process-wide caches it keeps, and
// the next surface would pay for loading it again.
struct SharedDisplay
{
    EGLDisplay display = EGL_NO_DISPLAY;
    bool isSurfaceless = false;
};

SharedDisplay& sharedDisplay()
{
    static SharedDisplay shared;
    return shared;
}

// Gives EGL_NO_DISPLAY whenever a step is not supported or fails, which sends acquireDisplay on to
// the default display.
EGLDisplay openSurfacelessDisplay()
{
    // With no display, the query returns the extensions of the EGL client library itself, which
    // can be read before any display is initialised.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtensionToken(clientExtensions, "EGL_EXT_platform_base") ||
        !hasExtensionToken(clientExtensions, "EGL_MESA_platform_surfaceless"))
    {
        return EGL_NO_DISPLAY;
    }
    // The function belongs to an extension, so its address is looked up at run time instead of
    // being linked.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
    {
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE)
    {
        SGLogWarning("headless EGL: the surfaceless platform does not initialise (0x%04X)",
                    eglGetError());
        return EGL_NO_DISPLAY;
    }
    return display;
}

// Opens the shared display on first use: Mesa's surfaceless platform, else the default
// display (which needs pbuffers). A failure is tried again on the next call.
EGLDisplay acquireDisplay(bool& isSurfaceless)
{
    SharedDisplay& shared = sharedDisplay();
    if (shared.display == EGL_NO_DISPLAY)
    {
        shared.display = openSurfacelessDisplay();
        shared.isSurfaceless = shared.display != EGL_NO_DISPLAY;
    }
    // Tested again rather than joined with an else, because the step above may just have opened a
    // display.
    if (shared.display == EGL_NO_DISPLAY)
    {
        EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE)
        {
            SGLogError("headless EGL: no display can be initialised (0x%04X)", eglGetError());
            return EGL_NO_DISPLAY;
        }
        // Stored only after eglInitialize succeeded, so later surfaces never pick up a display
        // that did not initialise.
        shared.display = display;
    }
    // Set on reuse as well as on first opening, since each surface keeps its own flag for its
    // backend name.
    isSurfaceless = shared.isSurfaceless;
    return shared.display;
}

// Colour texture and depth-stencil storage of the off-screen framebuffer. A separate
// stencil buffer is used only where packed depth-stencil is missing.
struct Attachments
{
    GLuint color = 0;
    GLuint depthStencil = 0;
    GLuint stencil = 0;
};

// GL ignores the name 0 when deleting, so an unused stencil or a set that was never allocated does
// no harm. Resetting the names makes a second call harmless too.
void deleteAttachments(Attachments& attachments)
{
    glDeleteTextures(1, &attachments.color);
    glDeleteRenderbuffers(1, &attachments.depthStencil);
    glDeleteRenderbuffers(1, &attachments.stencil);
    attachments = Attachments();
}

// Allocates the storage of a width × height framebuffer; the caller restores the texture
// and renderbuffer bindings. False, with nothing left allocated, on a GL error.
bool createAttachments(int width, int height, Attachments& attachments)
{
    glGenTextures(1, &attachments.color);
    glBindTexture(GL_TEXTURE_2D, attachments.color);
    // OpenGL ES 2 samples textures whose sides are not powers of two, such as 960 x 640, only
    // without mipmaps and with clamped edges. The default filter expects mipmaps and the default
    // wrap repeats.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer reserves storage without uploading anything, so the contents are undefined
    // until something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    glGenRenderbuffers(1, &attachments.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, attachments.depthStencil);
    if (hasGLExtension("GL_OES_packed_depth_stencil"))
    {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    }
    else
    {
        // Without the 24-bit extension depth drops to 16 bits, the size that core OpenGL ES 2
        // guarantees.
        const GLenum depthFormat =
            hasGLExtension("GL_OES_depth24") ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16;
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
        glGenRenderbuffers(1, &attachments.stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, attachments.stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    }

    // One check covers all the allocations above, because GL reports running out of memory only
    // through its error state.
    if (takeGLErrors("the headless framebuffer's storage") != 0)
    {
        deleteAttachments(attachments);
        return false;
    }
    return true;
}

// Attaches to the bound framebuffer; a packed buffer serves both depth and stencil.
void attach(const Attachments& attachments)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, attachments.color,
                           0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              attachments.depthStencil);
    const GLuint stencil =
        attachments.stencil != 0 ? attachments.stencil : attachments.depthStencil;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
}
} // namespace

// The EGL handles of one surface. The display is a copy of the shared one and is not terminated
// here; the context and the pbuffer belong to this surface and are destroyed with it.
struct HeadlessEglSurface::EglState
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    // A 1×1 pbuffer where surfaceless contexts are not supported; drawing goes to the
    // framebuffer object either way.
    EGLSurface surface = EGL_NO_SURFACE;
    bool isSurfaceless = false;
};

// The name stays 0 until init generates it, and the attachments stay 0 until the first successful
// resize.
struct HeadlessEglSurface::Framebuffer
{
    GLuint name = 0;
    Attachments attachments;
};

std::unique_ptr<HeadlessEglSurface> HeadlessEglSurface::create(int width, int height,
                                                               float contentScale)
{
    // NaN needs the isfinite test, because both comparisons are false for it.
    if (!std::isfinite(contentScale) || contentScale <= 0.0f || contentScale > kMaxContentScale)
    {
        SGLogError("headless EGL: content scale %g is outside (0, %g]",
                    static_cast<double>(contentScale), static_cast<double>(kMaxContentScale));
        return nullptr;
    }
    std::unique_ptr<HeadlessEglSurface> surface(new HeadlessEglSurface(contentScale));
    // When init fails, the surface goes out of scope here and its destructor releases whatever was
    // already made. That is why init can simply return at each failure.
    if (!surface->init(width, height))
    {
        return nullptr;
    }
    return surface;
}

HeadlessEglSurface::HeadlessEglSurface(float contentScale)
    : m_contentScale(contentScale), m_egl(new EglState), m_framebuffer(new Framebuffer)
{
}

HeadlessEglSurface::~HeadlessEglSurface()
{
    // Without a display init stopped before it created anything in EGL.
    if (m_egl->display == EGL_NO_DISPLAY)
    {
        return;
    }
    if (m_egl->context != EGL_NO_CONTEXT)
    {
        // Deleting the GL objects needs this context current; whatever context was current
        // before is put back afterwards.
        const EGLContext previousContext = eglGetCurrentContext();
        const EGLDisplay previousDisplay = eglGetCurrentDisplay();
        const EGLSurface previousDraw = eglGetCurrentSurface(EGL_DRAW);
        const EGLSurface previousRead = eglGetCurrentSurface(EGL_READ);
        // If the context cannot be made current, the GL names must not be deleted, as they could
        // belong to another context. Destroying the context releases its objects, since it shares
        // them with no other.
        if (makeCurrent())
        {
            deleteAttachments(m_framebuffer->attachments);
            glDeleteFramebuffers(1, &m_framebuffer->name);
        }
        // A context that is still current is only marked for deletion, so it is released from the
        // thread before being destroyed.
        eglMakeCurrent(m_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_egl->display, m_egl->context);
        // If this context was the current one there is nothing to go back to, and the thread is
        // left without a context.
        if (previousContext != EGL_NO_CONTEXT && previousContext != m_egl->context)
        {
            eglMakeCurrent(previousDisplay, previousDraw, previousRead, previousContext);
        }
    }
    if (m_egl->surface != EGL_NO_SURFACE)
    {
        eglDestroySurface(m_egl->display, m_egl->surface);
    }
}

const char* HeadlessEglSurface::getBackendName() const
{
    return m_egl->isSurfaceless ? "headless EGL (surfaceless)" : "headless EGL (pbuffer)";
}

bool HeadlessEglSurface::makeCurrent()
{
    // Skips the switch when the context is already current on this thread.
    if (eglGetCurrentContext() == m_egl->context)
    {
        return true;
    }
    if (eglMakeCurrent(m_egl->display, m_egl->surface, m_egl->surface, m_egl->context) != EGL_TRUE)
    {
        SGLogError("%s: eglMakeCurrent failed (0x%04X)", getBackendName(), eglGetError());
        return false;
    }
    return true;
}

bool HeadlessEglSurface::resize(int width, int height)
{
    int pixelWidth = 0;
    int pixelHeight = 0;
    // The size is checked first, so a refused size does not even change the current context.
    if (!pixelSize(width, height, pixelWidth, pixelHeight) || !makeCurrent())
    {
        return false;
    }
    // Different point sizes can round to the same pixels: at scale 0.5, widths of 99 and 100 both
    // give 50. Only the point size changes then, and the drawn contents survive.
    if (pixelWidth == getPixelWidth() && pixelHeight == getPixelHeight())
    {
        setSize(width, height, pixelWidth, pixelHeight);
        return true;
    }

    // Building and attaching the new storage changes all three bindings, so they are saved for the
    // code that was drawing before.
    int previousFramebuffer = 0;
    int previousTexture = 0;
    int previousRenderbuffer = 0;
    queryGLInteger(GL_FRAMEBUFFER_BINDING, previousFramebuffer);
    queryGLInteger(GL_TEXTURE_BINDING_2D, previousTexture);
    queryGLInteger(GL_RENDERBUFFER_BINDING, previousRenderbuffer);

    // The framebuffer object keeps its name across sizes, so code that remembered it as the
    // screen's framebuffer stays right; only the attachments are replaced.
    bool isResized = false;
    Attachments resized;
    // The new storage is allocated while the old still exists, so a failure can keep the old. For
    // a moment both take up memory.
    if (createAttachments(pixelWidth, pixelHeight, resized))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer->name);
        attach(resized);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        isResized = status == GL_FRAMEBUFFER_COMPLETE;
        if (isResized)
        {
            // The old attachments are deleted only after the new ones have replaced them in the
            // framebuffer.
            deleteAttachments(m_framebuffer->attachments);
            m_framebuffer->attachments = resized;
        }
        else
        {
            SGLogError("%s: framebuffer of %dx%d pixels is incomplete (0x%X)", getBackendName(),
                        pixelWidth, pixelHeight, status);
            // The old attachments go back before the new ones are deleted. During init the old
            // names are all 0, which simply detaches everything.
            attach(m_framebuffer->attachments);
            deleteAttachments(resized);
        }
    }

    // Reached after success and failure alike, so the caller's bindings return in both cases.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    takeGLErrors(getBackendName());
    if (!isResized)
    {
        return false;
    }
    // Recorded last, so the reported size keeps matching the real storage when a resize fails.
    setSize(width, height, pixelWidth, pixelHeight);
    return true;
}

bool HeadlessEglSurface::presentFrame()
{
    // There are no buffers to swap. The flush hands the queued commands to the driver without
    // waiting for them to finish, and since it reports no failure, present counts each call.
    glFlush();
    return true;
}

bool HeadlessEglSurface::init(int width, int height)
{
    int pixelWidth = 0;
    int pixelHeight = 0;
    // A bad size is refused before any display is opened. resize works out the same numbers again;
    // these copies serve the log and the final context setup.
    if (!pixelSize(width, height, pixelWidth, pixelHeight))
    {
        return false;
    }
    m_egl->display = acquireDisplay(m_egl->isSurfaceless);
    if (m_egl->display == EGL_NO_DISPLAY)
    {
        return false;
    }
    // eglCreateContext makes a context for the API bound on this thread, so this has to come
    // first.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
    {
        SGLogError("%s: OpenGL ES is not available (0x%04X)", getBackendName(), eglGetError());
        return false;
    }

    // The config's own buffers only back the 1×1 pbuffer; the framebuffer object carries
    // the depth and stencil the engine draws with.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                       EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // EGL also reports success when no config matches, with a count of 0, so both results are
    // tested.
    if (eglChooseConfig(m_egl->display, configAttributes, &config, 1, &configCount) != EGL_TRUE ||
        configCount < 1)
    {
        SGLogError("%s: no RGBA8 OpenGL ES 2 config (0x%04X)", getBackendName(), eglGetError());
        return false;
    }

    // Without this attribute EGL would create an OpenGL ES 1 context.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_egl->context = eglCreateContext(m_egl->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_egl->context == EGL_NO_CONTEXT)
    {
        SGLogError("%s: eglCreateContext failed (0x%04X)", getBackendName(), eglGetError());
        return false;
    }

    const char* displayExtensions = eglQueryString(m_egl->display, EGL_EXTENSIONS);
    // This extension lets a context be current with no surface at all. It is separate from the
    // surfaceless platform, so it is checked whichever display was opened.
    if (!hasExtensionToken(displayExtensions, "EGL_KHR_surfaceless_context"))
    {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        m_egl->surface = eglCreatePbufferSurface(m_egl->display, config, pbufferAttributes);
        if (m_egl->surface == EGL_NO_SURFACE)
        {
            SGLogError("%s: eglCreatePbufferSurface failed (0x%04X)", getBackendName(),
                        eglGetError());
            return false;
        }
    }
    if (!makeCurrent())
    {
        return false;
    }

    glGenFramebuffers(1, &m_framebuffer->name);
    // The framebuffer name must exist before resize attaches to it. The stored pixel size is still
    // 0 x 0 here, so resize cannot take its shortcut for an unchanged size and does allocate.
    if (m_framebuffer->name == 0 || !resize(width, height))
    {
        SGLogError("%s: no framebuffer of %dx%d pixels", getBackendName(), pixelWidth,
                    pixelHeight);
        return false;
    }
    m_defaultFramebuffer = m_framebuffer->name;
    // resize put back the binding it found, which is 0 in a new context, so the screen's
    // framebuffer is bound explicitly before the setup below runs.
    bindDefaultFramebuffer();
    m_capabilities.hasWindow = false;
    m_capabilities.hasVsync = false;
    return setUpCurrentGLContext(getBackendName(), pixelWidth, pixelHeight, m_framebufferBits);
}

bool HeadlessEglSurface::pixelSize(int width, int height, int& pixelWidth, int& pixelHeight) const
{
    // Rounds to the nearest pixel, with halves going up: 333 points at scale 1.5 are 499.5 and
    // become 500.
    const long scaledWidth = std::lround(static_cast<double>(width) * m_contentScale);
    const long scaledHeight = std::lround(static_cast<double>(height) * m_contentScale);
    // Points and pixels are both limited. 10000 points at scale 2 would be 20000 pixels and are
    // refused, and so is 1 point at scale 0.25, which rounds to 0.
    const bool inRange = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
                         scaledWidth > 0 && scaledHeight > 0 && scaledWidth <= kMaxSide &&
                         scaledHeight <= kMaxSide;
    if (!inRange)
    {
        SGLogError("%s: size %dx%d at scale %g is outside 1..%d pixels", getBackendName(), width,
                    height, static_cast<double>(m_contentScale), kMaxSide);
        return false;
    }
    // The outputs are written only for an accepted size; after a refusal they keep the caller's
    // values.
    pixelWidth = static_cast<int>(scaledWidth);
    pixelHeight = static_cast<int>(scaledHeight);
    return true;
}

} // namespace engine2d
