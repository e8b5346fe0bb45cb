/*
 * Moves a horizontal pager by dragging or by timed slides, and reports the offset to the parent
 * widget, which does the actual moving. The offset is relative to the current page and returns to
 * 0 once a movement settles. A drag follows the finger, and its release picks the page to slide
 * to; rollForward and rollBackward start the same slide directly. The slide takes its first step
 * at once and the rest in stepScroll, until the target is reached and the parent hears
 * onScrollEnd.
 */
#include "gui/scroll/HPageScroll.h"

#include "core/platform/SGTime.h"
#include "gui/widget/host_queues.h"

#include <algorithm>
#include <cmath>

namespace gui
{

namespace
{

long long systemMilliseconds()
{
    engine2d::sg_timeval now{};
    engine2d::SGTime::gettimeofdayEngine2d(&now, nullptr);
    // Seconds are widened before the multiplication, which would overflow a 32-bit integer.
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

HPageScroll::MillisecondClock& clock()
{
    static HPageScroll::MillisecondClock current;
    return current;
}

long long nowMs()
{
    return clock() ? clock()() : systemMilliseconds();
}

} // namespace

void HPageScroll::setClock(MillisecondClock clock)
{
    // Qualified because the parameter hides the function of the same name.
    gui::clock() = std::move(clock);
}

HPageScroll* HPageScroll::create()
{
    auto* scroll = new HPageScroll();
    scroll->autorelease();
    return scroll;
}

bool HPageScroll::isScrollWidget() const
{
    return true;
}

bool HPageScroll::isDragging() const
{
    return m_isDragging;
}

bool HPageScroll::onTouchBegan(const engine2d::SGPoint& point)
{
    m_isDragging = false;
    m_lastPoint = point;
    m_lastMoveTimeMs = nowMs();
    return true;
}

void HPageScroll::onTouchMoved(const engine2d::SGPoint& point)
{
    const float delta = point.x - m_lastPoint.x;
    if (!m_isDragging)
    {
        // m_lastPoint stays at the start of the touch until the threshold is reached, so small
        // moves add up. After that, delta is the distance since the previous move.
        if (std::fabs(delta) < kDragThreshold)
        {
            return;
        }
        // The parent is called before slideStep reads the limits, so it can still set them for
        // this drag. A running slide stops here, not at the first touch.
        askLimits();
        stopRolling();
    }
    m_step = delta;
    m_lastPoint = point;
    if (slideStep())
    {
        dragTo(static_cast<int>(m_offset));
    }
    m_isDragging = true;
    m_lastMoveTimeMs = nowMs();
    Invalid();
}

void HPageScroll::onTouchEnded(const engine2d::SGPoint&)
{
    if (!m_isDragging)
    {
        return;
    }
    m_isDragging = false;
    const float offset = m_offset;
    const auto width = static_cast<float>(m_pageWidth);
    if (std::fabs(offset) <= 0.5f)
    {
        settle();
        return;
    }
    // Past half a page the position decides: with a width of 400, an offset of 250 goes to 400 and
    // -250 to -400. Short of that, a quick release follows the direction of the last step.
    int target = 0;
    if (offset > width * 0.5f)
    {
        target = m_pageWidth;
    }
    else if (offset < -width * 0.5f)
    {
        target = -m_pageWidth;
    }
    else if (nowMs() > m_lastMoveTimeMs || std::fabs(m_step) < kDragThreshold)
    {
        // A release after the finger rested is no flick: back to the page.
        target = 0;
    }
    else
    {
        target = m_step > 0.0f ? m_pageWidth : -m_pageWidth;
    }
    // With a maximum of 0, a drag towards positive offsets slides back to the page.
    slideTo(std::min(std::max(target, m_minimum), m_maximum));
}

void HPageScroll::onTouchCancelled(const engine2d::SGPoint& point)
{
    onTouchEnded(point);
}

void HPageScroll::rollForward()
{
    askLimits();
    slideTo(-m_pageWidth);
}

void HPageScroll::rollBackward()
{
    askLimits();
    slideTo(m_pageWidth);
}

// The speed is the number of steps: 400 units at speed 10 give steps of 40. A step too small to
// change the whole-unit offset is not animated: 5 units at speed 10 would start with 0.5, so the
// offset jumps to the target and settles.
void HPageScroll::slideTo(int target)
{
    m_target = target;
    // A speed below 1 would step away from the target, or divide by zero.
    m_step = static_cast<float>(target - m_offset) / static_cast<float>(std::max(m_speed, 1));
    if (slideStep())
    {
        startRolling();
        return;
    }
    m_offset = static_cast<float>(target);
    dragTo(target);
    settle();
}

// Takes one step within the limits. False means the truncated offset would stay the same; m_offset
// is then left alone and the parent need not be told.
bool HPageScroll::slideStep()
{
    const float offset = std::min(std::max(m_offset + m_step, static_cast<float>(m_minimum)),
                                  static_cast<float>(m_maximum));
    if (static_cast<int>(offset) == static_cast<int>(m_offset))
    {
        return false;
    }
    m_offset = offset;
    return true;
}

void HPageScroll::stepScroll(float)
{
    if (!m_isRolling)
    {
        return;
    }
    m_offset += m_step;
    // Remaining distance and step have the same sign while the target is still ahead, so their
    // product tells an overshoot in either direction.
    const float remaining = static_cast<float>(m_target) - m_offset;
    // A step past the target ends the slide too: with a speed of 1 the first step, taken
    // before the first frame, reaches it already.
    if (std::fabs(remaining) > 0.5f && remaining * m_step > 0.0f)
    {
        dragTo(static_cast<int>(m_offset));
        return;
    }
    m_offset = static_cast<float>(m_target);
    dragTo(m_target);
    // Has to precede settle, which takes a set rolling flag as a new slide started by the parent.
    stopRolling();
    settle();
}

void HPageScroll::startRolling()
{
    // The flag is set even when there is no schedule, so setSubtreeQueue can register the slide
    // later.
    m_isRolling = true;
    if (ISchedule* schedule = getSchedule())
    {
        schedule->schedule(this);
    }
}

void HPageScroll::stopRolling()
{
    if (!m_isRolling)
    {
        return;
    }
    m_isRolling = false;
    if (ISchedule* schedule = getSchedule())
    {
        schedule->unschedule(this);
    }
}

void HPageScroll::setSubtreeQueue(InvalidQueue* queue)
{
    // The base takes the new queue first; a slide in progress then registers again so that it
    // carries on.
    IScroll::setSubtreeQueue(queue);
    if (m_isRolling)
    {
        startRolling();
    }
}

void HPageScroll::settle()
{
    // The parent is told before the reset, so it can still read the final offset.
    if (Widget* owner = getParent())
    {
        owner->onScrollEnd();
    }
    // A page-change handler may have started the next slide from here: keep its state.
    if (!m_isRolling)
    {
        m_offset = 0.0f;
        m_step = 0.0f;
    }
}

void HPageScroll::dragTo(int offset)
{
    if (Widget* owner = getParent())
    {
        owner->onScrollH(offset);
    }
}

void HPageScroll::askLimits()
{
    if (Widget* owner = getParent())
    {
        owner->onScrollBegin();
    }
}

void HPageScroll::setLimits(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

int HPageScroll::getMinimum() const
{
    return m_minimum;
}

int HPageScroll::getMaximum() const
{
    return m_maximum;
}

void HPageScroll::setPageWidth(int width)
{
    m_pageWidth = width;
}

int HPageScroll::getPageWidth() const
{
    return m_pageWidth;
}

void HPageScroll::setSpeed(int speed)
{
    // Stored as given; slideTo treats values below 1 as 1.
    m_speed = speed;
}

int HPageScroll::getSpeed() const
{
    return m_speed;
}

float HPageScroll::getOffset() const
{
    return m_offset;
}

int HPageScroll::getTarget() const
{
    return m_target;
}

bool HPageScroll::isRolling() const
{
    return m_isRolling;
}

} // namespace gui
