#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "core/math/SGSize.h"

#include <cstdint>
#include <string>

namespace engine2d
{

class EGLTouchDelegate;

// How the design area is fitted into the frame.
enum ResolutionPolicy
{
    // Stretched to the frame on each axis.
    kResolutionExactFit = 0,
    // Covers the frame with one scale; parts fall outside.
    kResolutionNoBorder = 1,
    // Shows the whole design area with one scale, with borders.
    kResolutionShowAll = 2,
    // The height fits; the design width follows the frame.
    kResolutionFixedHeight = 3,
    // The width fits; the design height follows the frame.
    kResolutionFixedWidth = 4,
    kResolutionUnKnown = 5,
};

// The platform-independent half of the GL view: the frame size of the drawable surface in
// pixels, the design resolution the game is laid out for, the scale factors and viewport a
// resolution policy derives from them, GL viewports and scissor boxes given in design points,
// and the turning of raw platform touches (ids and pixel coordinates) into SGTouch objects in
// design points, handed to the touch delegate as sets. Main thread only.
class SGEGLViewProtocol
{
public:
    // Most touches in progress at once; further ones are ignored until one ends.
    static constexpr int kMaxTouches = 5;
    // Longest view name kept.
    static constexpr size_t kMaxViewNameLength = 50;

    SGEGLViewProtocol();
    virtual ~SGEGLViewProtocol();

    SGEGLViewProtocol(const SGEGLViewProtocol&) = delete;
    SGEGLViewProtocol& operator=(const SGEGLViewProtocol&) = delete;

    // Called by the director's shutdown: the platform ends its frame loop and window.
    virtual void endView() = 0;
    virtual bool isOpenGLReady() = 0;
    // Presents the finished frame, or holds it back until presentHeldFrame.
    virtual void swapBuffers() = 0;
    // Presents the frame swapBuffers held back, if any. The director calls it before it draws
    // the next frame.
    virtual void presentHeldFrame()
    {
    }
    // Shows (true) or hides the keyboard.
    virtual void setIMEKeyboardState(bool isOpen) = 0;
    // Where the text being typed shows, in frame pixels from the top-left corner, so the
    // input method can place its candidates beside it. Views without one ignore it.
    virtual void setIMETextInputRect(const SGRect& rect)
    {
    }

    virtual const SGSize& getFrameSize() const;
    // Also makes the design resolution size equal to the frame size.
    virtual void setFrameSize(float width, float height);
    virtual SGSize getVisibleSize() const;
    virtual SGPoint getVisibleOrigin() const;
    // Nothing for a zero width or height. Updates the attached director's window size.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    virtual const SGSize& getDesignResolutionSize() const;
    // Not owned.
    virtual void setTouchDelegate(EGLTouchDelegate* delegate);
    // Sets the GL viewport and scissor box to a rectangle in design points.
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    // The GL scissor box in design points.
    virtual SGRect getScissorRect();
    // Copies up to kMaxViewNameLength bytes; null or empty names are ignored.
    virtual void setViewName(const char* name);

    // Raw touches: count entries of platform ids and frame-pixel coordinates.
    virtual void handleTouchesBegin(int count, const intptr_t ids[], const float xs[],
                                    const float ys[]);
    virtual void handleTouchesMove(int count, const intptr_t ids[], const float xs[],
                                   const float ys[]);
    virtual void handleTouchesEnd(int count, const intptr_t ids[], const float xs[],
                                  const float ys[]);
    virtual void handleTouchesCancel(int count, const intptr_t ids[], const float xs[],
                                     const float ys[]);

    const SGRect& getViewPortRect() const;
    float getScaleX() const;
    float getScaleY() const;
    ResolutionPolicy getResolutionPolicy() const;
    const std::string& getViewName() const;
    EGLTouchDelegate* getTouchDelegate() const;

    // Ends every touch in progress without telling anyone: the touch tables are shared by
    // all views of the process. For test fixtures and view shutdown.
    static void resetTouches();
    // Touches in progress.
    static int getTouchCount();

protected:
    // Frame pixels to design points.
    SGPoint convertFramePoint(float x, float y) const;
    void collectEndedTouches(int count, const intptr_t ids[], const float xs[], const float ys[],
                             bool isCancel);

    EGLTouchDelegate* m_touchDelegate = nullptr;
    SGSize m_frameSize;
    SGSize m_designResolutionSize;
    SGRect m_viewPortRect;
    std::string m_viewName;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    ResolutionPolicy m_resolutionPolicy = kResolutionUnKnown;
};

} // namespace engine2d
