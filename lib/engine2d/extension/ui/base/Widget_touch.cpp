/*
 * Turns the phases of a touch into focus, reports to ancestor widgets and listener events.
 * onTouchBegan decides whether the widget takes the touch; the later phases do not check this
 * again, so the caller should send them only after it returned true. Each accepted phase updates
 * the focus first, then informs the ancestors through checkChildInfo, and calls the listener last.
 */
#include "core/touch/SGTouch.h"
#include "extension/ui/base/Layout.h"
#include "extension/ui/base/Widget.h"

namespace engine2d::ui
{

bool Widget::hitTest(const SGPoint& worldPoint)
{
    const SGPoint local = convertToNodeSpace(worldPoint);
    const SGPoint anchor = getAnchorPoint();
    // The box lies around the local origin according to the anchor: 100 x 40 with anchor (0.5,
    // 0.5) spans -50 to 50 and -20 to 20.
    const SGRect box(-m_size.width * anchor.x, -m_size.height * anchor.y, m_size.width,
                     m_size.height);
    return box.containsPoint(local);
}

bool Widget::clippingParentAreaContainPoint(const SGPoint& worldPoint)
{
    // The walk ends at the first parent that is not a widget, so layouts above a plain node are
    // not consulted.
    for (Widget* parent = getWidgetParent(); parent != nullptr; parent = parent->getWidgetParent())
    {
        auto* layout = dynamic_cast<Layout*>(parent);
        if (layout != nullptr && layout->isClippingEnabled() && !layout->hitTest(worldPoint))
        {
            return false;
        }
    }
    return true;
}

// A script may hand the touch functions no touch: they then take and change nothing.
bool Widget::onTouchBegan(SGTouch* touch, SGEvent*)
{
    // Cleared first, so that a refused touch does not leave isHit with the previous answer.
    m_isHit = false;
    if (!m_isEnabled || touch == nullptr)
    {
        return false;
    }
    if (m_isTouchEnabled)
    {
        m_touchStartPos = touch->getLocation();
        m_isHit = hitTest(m_touchStartPos) && clippingParentAreaContainPoint(m_touchStartPos);
    }
    if (!m_isHit)
    {
        return false;
    }
    setFocused(true);
    reportToParent(kTouchPhaseBegan, m_touchStartPos);
    sendTouchBegan();
    return true;
}

void Widget::onTouchMoved(SGTouch* touch, SGEvent*)
{
    if (touch == nullptr)
    {
        return;
    }
    m_touchMovePos = touch->getLocation();
    // Focus follows the finger: sliding off drops it and sliding back restores it, while the moved
    // event is sent either way.
    setFocused(hitTest(m_touchMovePos));
    reportToParent(kTouchPhaseMoved, m_touchMovePos);
    sendTouchMoved();
}

void Widget::onTouchEnded(SGTouch* touch, SGEvent*)
{
    if (touch == nullptr)
    {
        return;
    }
    m_touchEndPos = touch->getLocation();
    // Read before setFocused clears it. If the finger slid off before release, the last move left
    // this false, so the listener gets canceled instead of ended; the ancestors are told ended in
    // both cases.
    const bool wasFocused = m_isFocused;
    setFocused(false);
    reportToParent(kTouchPhaseEnded, m_touchEndPos);
    if (wasFocused)
    {
        sendTouchEnded();
    }
    else
    {
        sendTouchCanceled();
    }
}

void Widget::onTouchCancelled(SGTouch* touch, SGEvent*)
{
    if (touch == nullptr)
    {
        return;
    }
    setFocused(false);
    // Ancestors that took the drag over (scroll and page views) must let it go as well.
    reportToParent(kTouchPhaseCancelled, touch->getLocation());
    sendTouchCanceled();
}

// The original sender is passed along unchanged. An override that does not call the base ends the
// report at that ancestor.
void Widget::checkChildInfo(int phase, Widget* sender, const SGPoint& worldPoint)
{
    if (Widget* parent = getWidgetParent())
    {
        parent->checkChildInfo(phase, sender, worldPoint);
    }
}

void Widget::reportToParent(int phase, const SGPoint& worldPoint)
{
    if (Widget* parent = getWidgetParent())
    {
        parent->checkChildInfo(phase, this, worldPoint);
    }
}

void Widget::addTouchEventListener(SGObject* target, SEL_WidgetEvent selector)
{
    m_touchListener.set(target, selector);
}

void Widget::sendTouchBegan()
{
    m_touchListener.send(this, TOUCH_EVENT_BEGAN);
}

void Widget::sendTouchMoved()
{
    m_touchListener.send(this, TOUCH_EVENT_MOVED);
}

void Widget::sendTouchEnded()
{
    m_touchListener.send(this, TOUCH_EVENT_ENDED);
}

void Widget::sendTouchCanceled()
{
    m_touchListener.send(this, TOUCH_EVENT_CANCELED);
}

const SGPoint& Widget::getTouchStartPos() const
{
    return m_touchStartPos;
}

const SGPoint& Widget::getTouchMovePos() const
{
    return m_touchMovePos;
}

const SGPoint& Widget::getTouchEndPos() const
{
    return m_touchEndPos;
}

void Widget::setTouchStartPos(const SGPoint& point)
{
    m_touchStartPos = point;
}

void Widget::setTouchMovePos(const SGPoint& point)
{
    m_touchMovePos = point;
}

void Widget::setTouchEndPos(const SGPoint& point)
{
    m_touchEndPos = point;
}

bool Widget::isHit() const
{
    return m_isHit;
}

void Widget::didNotSelectSelf()
{
}

} // namespace engine2d::ui
