#pragma once

#include "core/platform/linux/GLSurface.h"
#include "core/view/SGEGLViewProtocol.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine2d
{

class FrameClock;

// The engine's GL view on Linux: the protocol over a GL surface, either a window (with the
// window system's input) or an off-screen surface (input only from whoever drives it), picked
// once at start-up. It presents frames, shows and hides the text-input keyboard, and turns
// the window's life-cycle changes into the application's. One view exists at a time: the
// shared one. The director owns it once attached. Main thread only.
class SGEGLView : public SGEGLViewProtocol
{
public:
    // Makes the surface the options ask for and the view over it, which becomes the shared
    // view; the choice is logged. Null, after logging, when no surface can be made. The caller
    // owns the view until it attaches it to the director.
    static SGEGLView* create(const GLSurfaceOptions& options);
    // The live view, or null.
    static SGEGLView* sharedOpenGLView();

    ~SGEGLView() override;

    // Stops the frame driver for good.
    void endView() override;
    bool isOpenGLReady() override;
    // A window's frame is handed to the GL to draw and held back: it is presented when the
    // next frame is about to be drawn or the loop is about to wait. A renderer drawing in
    // threads of its own (a software rasteriser) then draws it while the next frame's update
    // runs. An off-screen surface presents at once. A screenshot asked for is read first.
    void swapBuffers() override;
    void presentHeldFrame() override;
    // Starts or stops text input and reports the keyboard's show and hide notifications.
    void setIMEKeyboardState(bool isOpen) override;
    // Keeps the rectangle in window points and hands it to the platform's text input.
    void setIMETextInputRect(const SGRect& rect) override;
    // The last text input rectangle, in window points.
    const SGRect& getTextInputRect() const;
    // Sets both protocol scales to the factor; true.
    bool setContentScaleFactor(float factor);

    GLSurface& getSurface() const;
    bool makeCurrent();
    bool isKeyboardShown() const;
    bool hasWindow() const;

    // Takes the platform's input up to the given time on the clock, handing it to the
    // engine, and returns once it is reached. False when the user asked to quit.
    virtual bool waitEvents(std::int64_t untilNanoseconds, FrameClock& clock) = 0;

    // Writes the next presented frame as a PNG file; the result is in getScreenshotResult.
    void requestScreenshot(const std::string& path);
    // 0 while none was written, 1 after a written screenshot, -1 after a failed one.
    int getScreenshotResult() const;

    // Touches in window points: scaled to frame pixels, then handed to the protocol. While
    // the keyboard is shown a beginning touch only makes the text receiver let go.
    void touchesBeganInPoints(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void touchesMovedInPoints(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void touchesEndedInPoints(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void touchesCancelledInPoints(int count, const intptr_t ids[], const float xs[],
                                  const float ys[]);

    // Text being composed by an input method: kept, not dispatched. Committed text drops it.
    void setMarkedText(const std::string& text);
    // Commits the composed text, if any.
    void unmarkText();
    const std::string& getMarkedText() const;
    // Committed text for the IME dispatcher; drops the composed text.
    void insertText(const char* text, int length);
    void deleteBackward();

    // The window system's life cycle: losing and regaining focus pause and resume the
    // director; minimising and restoring send the application to the background and back.
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // The window's drawable changed size: the frame follows, the design resolution and its
    // policy are applied again.
    void frameSizeChanged();

    // Largest number of touches taken from one event; the rest are ignored.
    static constexpr int kMaxTouchesPerEvent = 10;

protected:
    explicit SGEGLView(std::unique_ptr<GLSurface> surface);

    virtual void startTextInput() = 0;
    virtual void stopTextInput() = 0;
    virtual void placeTextInput(const SGRect& rectInPoints) = 0;

private:
    bool takeScreenshot();

    std::unique_ptr<GLSurface> m_surface;
    bool m_isFrameHeld = false;
    bool m_isKeyboardShown = false;
    SGRect m_textInputRect;
    std::string m_markedText;
    std::string m_screenshotPath;
    int m_screenshotResult = 0;
};

} // namespace engine2d
