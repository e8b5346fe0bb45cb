#pragma once

#include "gui/scroll/IScroll.h"

#include <functional>

namespace gui
{

// The page scroll of a page list: its parent's scroll widget. It turns horizontal touches
// into a drag of the pages, snaps to a page when released and slides there one step per frame
// while scheduled on its widget node. Every page operation goes to the parent: the limits
// (onScrollBegin), the drag to an offset (onScrollH) and the settle (onScrollEnd). Offsets are
// in screen units, positive when the pages move right. Draws nothing.
class HPageScroll : public IScroll
{
public:
    // Movement in screen units below which a touch does not start a drag, and below which a
    // release counts as no flick.
    static constexpr float kDragThreshold = 3.5f;
    static constexpr int kDefaultSpeed = 8;

    // Milliseconds of the clock that times touches (the system clock unless replaced).
    using MillisecondClock = std::function<long long()>;
    // Null restores the system clock; for tests.
    static void setClock(MillisecondClock clock);

    // Autoreleased.
    static HPageScroll* create();

    bool isScrollWidget() const override;
    bool isDragging() const override;
    bool onTouchBegan(const engine2d::SGPoint& point) override;
    void onTouchMoved(const engine2d::SGPoint& point) override;
    void onTouchEnded(const engine2d::SGPoint& point) override;
    void onTouchCancelled(const engine2d::SGPoint& point) override;
    // One frame of a slide; the elapsed time is not used.
    void stepScroll(float seconds) override;
    // A slide under way follows the scroll to its new host, and waits while it has none.
    void setSubtreeQueue(InvalidQueue* queue) override;

    // Slides one page forward (target −page width) or backward (+page width).
    void rollForward();
    void rollBackward();

    // The range the offset is clamped to while dragging or sliding; the parent sets it.
    void setLimits(int minimum, int maximum);
    int getMinimum() const;
    int getMaximum() const;
    void setPageWidth(int width);
    int getPageWidth() const;
    // Frames a slide takes; values below 1 slide in one frame.
    void setSpeed(int speed);
    int getSpeed() const;
    float getOffset() const;
    int getTarget() const;
    bool isRolling() const;

private:
    HPageScroll() = default;

    // Moves the offset by the step within the limits; false when its integer part stays.
    bool slideStep();
    // Slides from the offset to the target: started on the schedule when the first step
    // moves, else finished at once.
    void slideTo(int target);
    void startRolling();
    void stopRolling();
    // The parent picks its page, then the offset and step go back to 0.
    void settle();
    void dragTo(int offset);
    void askLimits();

    bool m_isDragging = false;
    engine2d::SGPoint m_lastPoint;
    int m_pageWidth = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    float m_offset = 0.0f;
    float m_step = 0.0f;
    int m_target = 0;
    int m_speed = kDefaultSpeed;
    long long m_lastMoveTimeMs = 0;
    bool m_isRolling = false;
};

} // namespace gui
