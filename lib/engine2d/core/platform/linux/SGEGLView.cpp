/*
 * Joins a GL surface to the engine: frames go out through the surface, while touches, text and
 * life-cycle changes come in and are passed to the protocol handlers, the IME dispatcher, the
 * director or the application. The surface works in pixels and the window system in points, so the
 * surface's content scale is applied at this border, in both directions. The keyboard flag decides
 * whether touches reach the scene. For a window, swapBuffers only marks a frame as held and
 * presentHeldFrame shows it later; without a window swapBuffers presents directly.
 */
#include "core/platform/linux/SGEGLView.h"

#include "core/director_services/DirectorServices.h"
#include "core/image/png_writer.h"
#include "core/input/SGIMEDelegate.h"
#include "core/input/SGIMEDispatcher.h"
#include "core/log/SGLog.h"
#include "core/platform/SGApplication.h"
#include "core/platform/linux/SGDirectorCaller.h"
#include "core/platform/linux/SGEGLViewHeadless.h"
#include "core/platform/linux/SGEGLViewWindow.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace engine2d
{

namespace
{
SGEGLView* sharedView = nullptr;

// Scales up to kMaxTouchesPerEvent window points to frame pixels and calls handle with them.
template <typename Handle>
void forwardInPixels(float scale, int count, const intptr_t ids[], const float xs[],
                     const float ys[], Handle handle)
{
    // The limit is the size of the two arrays below: a count of 12 is cut to 10, and a negative
    // one becomes 0. The ids are passed on as they came.
    const int taken = std::clamp(count, 0, SGEGLView::kMaxTouchesPerEvent);
    float pixelXs[SGEGLView::kMaxTouchesPerEvent];
    float pixelYs[SGEGLView::kMaxTouchesPerEvent];
    for (int i = 0; i < taken; ++i)
    {
        // At scale 2 the point (100, 50) becomes the pixel (200, 100).
        pixelXs[i] = xs[i] * scale;
        pixelYs[i] = ys[i] * scale;
    }
    handle(taken, ids, pixelXs, pixelYs);
}

// The keyboard record of a desktop: no on-screen keyboard covers anything, so it lies flat
// along the bottom edge of the design area and moves at once.
KeyboardNotificationInfo flatKeyboard(const SGSize& designSize)
{
    KeyboardNotificationInfo info;
    info.begin = SGRect(0.0f, 0.0f, designSize.width, 0.0f);
    info.end = info.begin;
    info.duration = 0.0f;
    return info;
}
} // namespace

SGEGLView* SGEGLView::create(const GLSurfaceOptions& options)
{
    std::unique_ptr<GLSurface> surface = GLSurface::create(options);
    if (surface == nullptr)
    {
        SGLogError("GL view: no surface could be made");
        return nullptr;
    }
    SGEGLView* view = nullptr;
    // The surface that was really made decides the kind of view, not the options, so the view and
    // its surface agree on having a window.
    if (surface->getCapabilities().hasWindow)
    {
        view = new SGEGLViewWindow(std::move(surface));
    }
    else
    {
        view = new SGEGLViewHeadless(std::move(surface));
    }
    SGLogInfo("GL view: %s, frame %gx%g pixels", view->hasWindow() ? "window" : "headless",
                view->getFrameSize().width, view->getFrameSize().height);
    return view;
}

SGEGLView* SGEGLView::sharedOpenGLView()
{
    return sharedView;
}

SGEGLView::SGEGLView(std::unique_ptr<GLSurface> surface) : m_surface(std::move(surface))
{
    // Reads through the member, as the parameter has been moved from. The surface must not be null
    // here; create returns before this when it is.
    setFrameSize(static_cast<float>(m_surface->getPixelWidth()),
                 static_cast<float>(m_surface->getPixelHeight()));
    // The replaced view, if any, is left to its owner; only the newest is shared.
    sharedView = this;
}

SGEGLView::~SGEGLView()
{
    resetTouches();
    // A newer view may have taken the shared place already; clearing it without this test would
    // hide that live view.
    if (sharedView == this)
    {
        sharedView = nullptr;
    }
}

void SGEGLView::endView()
{
    SGDirectorCaller::destroy();
}

bool SGEGLView::isOpenGLReady()
{
    return m_surface != nullptr;
}

void SGEGLView::swapBuffers()
{
    // The non-empty path is the pending request. The pixels are read before presenting, since a
    // back buffer's contents are not guaranteed after a swap, and clearing the path limits the
    // request to one frame.
    if (!m_screenshotPath.empty())
    {
        m_screenshotResult = takeScreenshot() ? 1 : -1;
        m_screenshotPath.clear();
    }
    if (!hasWindow())
    {
        m_surface->present();
        return;
    }
    // Flushing submits the queued GL commands without waiting for them, so drawing can go on while
    // the frame is held.
    glFlush();
    m_isFrameHeld = true;
}

void SGEGLView::presentHeldFrame()
{
    if (m_isFrameHeld)
    {
        // Cleared before presenting, so a frame is shown once however often this is called between
        // two swaps.
        m_isFrameHeld = false;
        m_surface->present();
    }
}

bool SGEGLView::takeScreenshot()
{
    // A missing folder is made; a failure shows in the write below.
    const std::filesystem::path folder = std::filesystem::path(m_screenshotPath).parent_path();
    // A bare name such as "shot.png" has no parent folder, and nothing needs to be made for it.
    if (!folder.empty())
    {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
    }
    std::vector<std::uint8_t> rgba;
    // A failed read skips the write, so no file is made from missing pixels. The sizes passed on
    // must match the frame that readFrame has just filled in.
    if (!m_surface->readFrame(rgba) ||
        !writePngRgba8(m_screenshotPath, rgba.data(), m_surface->getPixelWidth(),
                       m_surface->getPixelHeight()))
    {
        SGLogError("GL view: screenshot %s could not be written", m_screenshotPath.c_str());
        return false;
    }
    SGLogInfo("GL view: screenshot written to %s", m_screenshotPath.c_str());
    return true;
}

void SGEGLView::requestScreenshot(const std::string& path)
{
    m_screenshotPath = path;
    m_screenshotResult = 0;
}

int SGEGLView::getScreenshotResult() const
{
    return m_screenshotResult;
}

void SGEGLView::setIMEKeyboardState(bool isOpen)
{
    // Repeated requests for the current state stop here, which keeps the show and hide
    // notifications paired.
    if (isOpen == m_isKeyboardShown)
    {
        return;
    }
    KeyboardNotificationInfo info = flatKeyboard(getDesignResolutionSize());
    SGIMEDispatcher* dispatcher = SGIMEDispatcher::sharedDispatcher();
    if (isOpen)
    {
        // The flag changes between the two notifications: a listener asking isKeyboardShown gets
        // false during the first and true during the second. Hiding mirrors this order.
        startTextInput();
        dispatcher->dispatchKeyboardWillShow(info);
        m_isKeyboardShown = true;
        dispatcher->dispatchKeyboardDidShow(info);
        return;
    }
    stopTextInput();
    // Text still being composed is committed, as when the input method loses the field.
    unmarkText();
    // The commit comes before this, so the last text is dispatched ahead of the hide
    // notifications, while the keyboard still counts as shown.
    dispatcher->dispatchKeyboardWillHide(info);
    m_isKeyboardShown = false;
    dispatcher->dispatchKeyboardDidHide(info);
}

void SGEGLView::setIMETextInputRect(const SGRect& rect)
{
    // The reverse of the touch scaling: at scale 2 a rectangle 200 by 40 pixels becomes 100 by 20
    // points. The scale must not be zero.
    const float scale = m_surface->getContentScale();
    m_textInputRect = SGRect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                             rect.size.height / scale);
    placeTextInput(m_textInputRect);
}

const SGRect& SGEGLView::getTextInputRect() const
{
    return m_textInputRect;
}

bool SGEGLView::setContentScaleFactor(float factor)
{
    // Changes only the protocol's scales. Touches and the text input rectangle keep using the
    // surface's own content scale.
    m_scaleX = factor;
    m_scaleY = factor;
    return true;
}

GLSurface& SGEGLView::getSurface() const
{
    return *m_surface;
}

bool SGEGLView::makeCurrent()
{
    return m_surface->makeCurrent();
}

bool SGEGLView::isKeyboardShown() const
{
    return m_isKeyboardShown;
}

bool SGEGLView::hasWindow() const
{
    return m_surface->getCapabilities().hasWindow;
}

void SGEGLView::touchesBeganInPoints(int count, const intptr_t ids[], const float xs[],
                                     const float ys[])
{
    if (m_isKeyboardShown)
    {
        // The touch ends the text entry instead of reaching the scene, as a tap outside an
        // edit field does.
        if (SGIMEDelegate* attached = SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate())
        {
            attached->detachWithIME();
        }
        // The touch is swallowed even when no delegate is attached.
        return;
    }
    forwardInPixels(m_surface->getContentScale(), count, ids, xs, ys,
                    [this](int n, const intptr_t* i, const float* x, const float* y)
                    { handleTouchesBegin(n, i, x, y); });
}

void SGEGLView::touchesMovedInPoints(int count, const intptr_t ids[], const float xs[],
                                     const float ys[])
{
    if (m_isKeyboardShown)
    {
        return;
    }
    forwardInPixels(m_surface->getContentScale(), count, ids, xs, ys,
                    [this](int n, const intptr_t* i, const float* x, const float* y)
                    { handleTouchesMove(n, i, x, y); });
}

void SGEGLView::touchesEndedInPoints(int count, const intptr_t ids[], const float xs[],
                                     const float ys[])
{
    if (m_isKeyboardShown)
    {
        return;
    }
    forwardInPixels(m_surface->getContentScale(), count, ids, xs, ys,
                    [this](int n, const intptr_t* i, const float* x, const float* y)
                    { handleTouchesEnd(n, i, x, y); });
}

void SGEGLView::touchesCancelledInPoints(int count, const intptr_t ids[], const float xs[],
                                         const float ys[])
{
    if (m_isKeyboardShown)
    {
        return;
    }
    forwardInPixels(m_surface->getContentScale(), count, ids, xs, ys,
                    [this](int n, const intptr_t* i, const float* x, const float* y)
                    { handleTouchesCancel(n, i, x, y); });
}

void SGEGLView::setMarkedText(const std::string& text)
{
    m_markedText = text;
}

void SGEGLView::unmarkText()
{
    if (m_markedText.empty())
    {
        return;
    }
    // The text is taken out and the member emptied before dispatching, so a receiver that calls
    // back into unmarkText finds nothing to commit twice. The explicit clear is needed because a
    // moved-from string has an unspecified value.
    const std::string text = std::move(m_markedText);
    m_markedText.clear();
    SGIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                            static_cast<int>(text.size()));
}

const std::string& SGEGLView::getMarkedText() const
{
    return m_markedText;
}

void SGEGLView::insertText(const char* text, int length)
{
    // Dropped before dispatching, or hiding the keyboard later would commit the old composition as
    // well as this text.
    m_markedText.clear();
    SGIMEDispatcher::sharedDispatcher()->dispatchInsertText(text, length);
}

void SGEGLView::deleteBackward()
{
    m_markedText.clear();
    SGIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void SGEGLView::applicationWillResignActive()
{
    if (DirectorServices* director = DirectorServices::current())
    {
        director->pause();
    }
}

void SGEGLView::applicationDidBecomeActive()
{
    if (DirectorServices* director = DirectorServices::current())
    {
        director->resume();
    }
}

void SGEGLView::applicationDidEnterBackground()
{
    if (SGApplication* application = SGApplication::sharedApplication())
    {
        application->onEnterBackground();
    }
}

void SGEGLView::applicationWillEnterForeground()
{
    if (SGApplication* application = SGApplication::sharedApplication())
    {
        application->onEnterForeground();
    }
}

void SGEGLView::frameSizeChanged()
{
    // Has to run first, because the pixel sizes read below come from the surface.
    m_surface->refreshSize();
    const SGSize designSize = getDesignResolutionSize();
    const ResolutionPolicy policy = getResolutionPolicy();
    const SGSize frame(static_cast<float>(m_surface->getPixelWidth()),
                       static_cast<float>(m_surface->getPixelHeight()));
    // With an empty drawable the previous frame size and design resolution stay in force until a
    // usable size arrives.
    if (frame.width <= 0.0f || frame.height <= 0.0f)
    {
        return;
    }
    // setFrameSize also resets the design size; the game's one is applied again.
    setFrameSize(frame.width, frame.height);
    // With a known policy the saved design size is applied to the new frame; without one there is
    // nothing to restore, and the director is told of the change directly.
    if (policy != kResolutionUnKnown)
    {
        setDesignResolutionSize(designSize.width, designSize.height, policy);
    }
    else if (DirectorServices* director = DirectorServices::current())
    {
        director->onViewResolutionChanged(this);
    }
}

} // namespace engine2d
