/*
 * Follows each touch from its start to its end or cancellation and passes it on to widgets.
 * sgTouchBegan searches for the widget under the point, moves the focus and keeps a record in
 * m_touches under the touch's id. The later phases work from that record instead of searching
 * again, so a widget that accepted the touch still hears of it after the finger has left it, and a
 * touch without a record is ignored. A scroll widget in the record can take the touch over: once
 * it drags, the other widgets are cancelled.
 */
#include "gui/node/WidgetNode.h"

#include "core/director/SGDirector.h"
#include "core/log/SGLog.h"
#include "core/touch/SGTouch.h"
#include "core/touch/SGTouchDispatcher.h"
#include "gui/node/MaskWidget.h"
#include "gui/scroll/IScroll.h"
#include "gui/widgets/StaticImage.h"

namespace
{

engine2d::SGTouchDispatcher* getTouchDispatcher()
{
    engine2d::SGDirector* director = engine2d::SGDirector::currentDirector();
    return director != nullptr ? director->getTouchDispatcher() : nullptr;
}

} // namespace

namespace gui
{

void WidgetNode::setTouchEnabled(bool enabled)
{
    // Keeps the node from being added twice, or removed when it was not added.
    if (enabled == m_isTouchRegistered)
    {
        return;
    }
    engine2d::SGTouchDispatcher* dispatcher = getTouchDispatcher();
    // The flag is left as it was, so a later call can try again once there is a dispatcher.
    if (dispatcher == nullptr)
    {
        return;
    }
    if (enabled)
    {
        dispatcher->addTargetedDelegate(this, m_priority, true);
    }
    else
    {
        dispatcher->removeDelegate(this);
    }
    m_isTouchRegistered = enabled;
}

bool WidgetNode::isTouchEnabled() const
{
    return m_isTouchRegistered;
}

// The pointer leads into the map and is good until the touch's record is erased, when it ends or
// is cancelled.
const TouchedWidgets* WidgetNode::getTouchRecord(int touchId) const
{
    auto it = m_touches.find(touchId);
    return it != m_touches.end() ? &it->second : nullptr;
}

bool WidgetNode::sgTouchBegan(engine2d::SGTouch* touch, engine2d::SGEvent*)
{
    const engine2d::SGPoint point = touch->getLocationInView();
    // With the mask enabled the search starts at the mask, so the widgets under the root are out
    // of reach.
    Widget* top = m_isMaskEnabled ? static_cast<Widget*>(m_mask.get()) : m_root.get();
    engine2d::Retained<Widget> hit(top->findWidgetAt(point));
    // A hollowed widget lets the touch go before the focus or the records change.
    if (hit && hit->getHollowed())
    {
        if (hit->hasListener(EVENT_TOUCH_HOLLOWED))
        {
            hit->fireEvent(EVENT_TOUCH_HOLLOWED);
        }
        return false;
    }
    if (m_focus && m_focus.get() != hit.get())
    {
        // Held here so that the old focus outlives both calls, even if one of them changes
        // m_focus.
        engine2d::Retained<Widget> previous = m_focus;
        previous->setFocus(false);
        previous->onFocusLost(hit.get());
    }
    bool isClaimed = false;
    if (hit)
    {
        engine2d::SGLogInfo("(%.2f, %.2f) %d Began: %s", point.x, point.y, touch->getID(),
                    hit->getName().c_str());
        // A began for an id still on record means its end was lost: start afresh.
        TouchedWidgets& record = m_touches[touch->getID()];
        record = TouchedWidgets();
        record.hit = hit;
        // Each widget is held while its handlers run, so it can still be asked for its parent if a
        // handler drops it.
        for (engine2d::Retained<Widget> widget = hit; widget;
             widget.reset(widget->getParent()))
        {
            // The scroll widget nearest to the hit wins: with a list inside another scrolling
            // list, the inner one gets the touch.
            if (!record.scrollBar && widget->getScrollWidget() != nullptr)
            {
                record.scrollBar.reset(widget->getScrollWidget());
            }
            if (widget->fireTouchBegan(point, hit.get()))
            {
                record.widgets.push_back(widget);
                isClaimed = true;
            }
        }
        if (hit.get() != m_focus.get())
        {
            m_focus = hit;
            hit->setFocus(true);
            hit->onFocusGained();
        }
        if (record.scrollBar)
        {
            record.scrollBar->fireTouchBegan(point, hit.get());
        }
        // A hit on the root itself counts as a miss, like no hit at all, and goes on to the event
        // below. That event claims the touch even if no widget accepted it.
        if (hit.get() != m_root.get())
        {
            return isClaimed;
        }
    }
    if (m_root->hasListener(EVENT_TOUCH_MISSED))
    {
        m_root->fireEvent(EVENT_TOUCH_MISSED);
        return true;
    }
    return isClaimed;
}

void WidgetNode::sgTouchMoved(engine2d::SGTouch* touch, engine2d::SGEvent*)
{
    auto it = m_touches.find(touch->getID());
    if (it == m_touches.end())
    {
        return;
    }
    const engine2d::SGPoint point = touch->getLocationInView();
    // Copies: the calls below may end up changing the record.
    const TouchedWidgets record = it->second;
    Widget* hit = record.hit.get();
    // The scroll widget goes first because this move may start its drag; the widgets are then
    // cancelled in the same move.
    if (record.scrollBar)
    {
        record.scrollBar->fireTouchMoved(point, hit);
    }
    const bool isDragging = record.scrollBar && record.scrollBar->isDragging();
    for (const auto& widget : record.widgets)
    {
        if (isDragging)
        {
            widget->fireTouchCancelled(point, hit);
        }
        else
        {
            widget->fireTouchMoved(point, hit);
        }
    }
    // Looked up again, since a handler may have erased the record and with it the old iterator's
    // target.
    it = m_touches.find(touch->getID());
    if (isDragging && it != m_touches.end())
    {
        // Cancelled widgets must get no further calls for this touch. The hit and the scroll
        // widget stay, so the drag goes on.
        it->second.widgets.clear();
    }
}

bool WidgetNode::takeTouchRecord(int touchId, TouchedWidgets& record)
{
    auto it = m_touches.find(touchId);
    if (it == m_touches.end())
    {
        return false;
    }
    // Moved out before the caller fires anything: the caller's record keeps the widgets alive, and
    // handlers find the touch already gone from the map.
    record = std::move(it->second);
    m_touches.erase(it);
    return true;
}

void WidgetNode::sgTouchEnded(engine2d::SGTouch* touch, engine2d::SGEvent*)
{
    TouchedWidgets record;
    if (!takeTouchRecord(touch->getID(), record))
    {
        return;
    }
    const engine2d::SGPoint point = touch->getLocationInView();
    Widget* hit = record.hit.get();
    // Read before the scroll widget hears of the end, which may stop its drag. The widgets are
    // skipped on a drag because sgTouchMoved cancels them when it sees one.
    const bool isDragging = record.scrollBar && record.scrollBar->isDragging();
    if (!isDragging)
    {
        for (const auto& widget : record.widgets)
        {
            // Lifting the finger outside a widget cancels its touch, so a press can be taken back
            // by sliding off before letting go.
            if (widget->hitTest(point))
            {
                widget->fireTouchEnded(point, hit);
            }
            else
            {
                widget->fireTouchCancelled(point, hit);
            }
        }
    }
    if (record.scrollBar)
    {
        record.scrollBar->fireTouchEnded(point, hit);
    }
}

void WidgetNode::sgTouchCancelled(engine2d::SGTouch* touch, engine2d::SGEvent*)
{
    TouchedWidgets record;
    if (!takeTouchRecord(touch->getID(), record))
    {
        return;
    }
    const engine2d::SGPoint point = touch->getLocationInView();
    Widget* hit = record.hit.get();
    // Needs no drag check: after a drag seen by sgTouchMoved this list is already empty.
    for (const auto& widget : record.widgets)
    {
        widget->fireTouchCancelled(point, hit);
    }
    if (record.scrollBar)
    {
        record.scrollBar->fireTouchCancelled(point, hit);
    }
}

void WidgetNode::setPriority(int priority)
{
    // Kept even when the dispatcher is not told, as setTouchEnabled registers the node with this
    // value.
    m_priority = priority;
    engine2d::SGTouchDispatcher* dispatcher = getTouchDispatcher();
    if (isRunning() && m_isTouchRegistered && dispatcher != nullptr)
    {
        dispatcher->setPriority(priority, this);
    }
}

int WidgetNode::getPriority() const
{
    return m_priority;
}

} // namespace gui
