/*
 * Turns touches into events and delivers events to their receivers. A fireTouch call posts to the
 * host's queue and then runs the widget's own reaction directly, while dispatchEvent serves the
 * signal and the script handlers of a target. Signals and script handlers sit in two maps keyed by
 * event id, and an entry in either makes the widget count as listening.
 */
#include "gui/widget/Widget.h"

#include "gui/widget/host_queues.h"
#include "gui/widget/widget_settings.h"

namespace gui
{

bool Widget::fireTouchBegan(const engine2d::SGPoint& point, Widget* origin)
{
    const bool isPosted = hasListener(EVENT_TOUCH_BEGAN);
    if (isPosted)
    {
        fireEvent(EVENT_TOUCH_BEGAN, origin);
    }
    // A disabled widget skips its own reaction but still takes part in the touch when something
    // listens.
    if (!m_isEnabled)
    {
        return isPosted;
    }
    // Called before the results are combined: written inside the || it would be skipped whenever
    // an event had been posted.
    const bool isTaken = onTouchBegan(point);
    return isPosted || isTaken;
}

void Widget::fireTouchMoved(const engine2d::SGPoint& point, Widget* origin)
{
    if (hasListener(EVENT_TOUCH_MOVED))
    {
        fireEvent(EVENT_TOUCH_MOVED, origin);
    }
    onTouchMoved(point);
}

void Widget::fireTouchEnded(const engine2d::SGPoint& point, Widget* origin)
{
    if (hasListener(EVENT_TOUCH_ENDED))
    {
        fireEvent(EVENT_TOUCH_ENDED, origin);
    }
    onTouchEnded(point);
}

void Widget::fireTouchCancelled(const engine2d::SGPoint& point, Widget* origin)
{
    if (hasListener(EVENT_TOUCH_CANCELLED))
    {
        fireEvent(EVENT_TOUCH_CANCELLED, origin);
    }
    onTouchCancelled(point);
}

void Widget::addEventListener(int eventId, int handler)
{
    m_listeners[eventId].insert(handler);
}

void Widget::removeEventListener(int handler)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end();)
    {
        it->second.erase(handler);
        // Empty sets have to go because hasListener looks for the event id, not for handlers;
        // erase returns the next entry, which keeps the loop valid.
        it = it->second.empty() ? m_listeners.erase(it) : std::next(it);
    }
}

bool Widget::hasListener(int eventId) const
{
    return m_slots.count(eventId) != 0 || m_listeners.count(eventId) != 0;
}

EventQueue* Widget::getEventQueue() const
{
    // The queue types are unrelated, so only a dynamic cast can cross between them; it gives null
    // without a queue or when the host lacks this face.
    return dynamic_cast<EventQueue*>(m_invalidQueue);
}

ISchedule* Widget::getSchedule() const
{
    return dynamic_cast<ISchedule*>(m_invalidQueue);
}

void Widget::fireEvent(int eventId, Widget* origin)
{
    EventQueue* queue = getEventQueue();
    if (queue == nullptr)
    {
        return;
    }
    Event event;
    event.type = eventId;
    event.origin = origin != nullptr ? origin : this;
    event.target = this;
    queue->post(event);
}

void Widget::dispatchEvent(Widget* target, const Event& event)
{
    if (target == nullptr)
    {
        return;
    }
    // A receiver may drop the last other reference to the target.
    engine2d::Retained<Widget> keep(target);
    auto slot = target->m_slots.find(event.type);
    if (slot != target->m_slots.end())
    {
        slot->second.emit(event);
    }
    // Looked up after the signal has run, so handlers its receivers added or removed count.
    auto listeners = target->m_listeners.find(event.type);
    if (listeners == target->m_listeners.end())
    {
        return;
    }
    const std::set<int> handlers = listeners->second;
    const EventHandlerCaller& caller = getEventHandlerCaller();
    if (!caller)
    {
        return;
    }
    for (int handler : handlers)
    {
        caller(handler, event);
    }
}

Signal& Widget::getSignal(int eventId)
{
    // From this call on hasListener is true for the event, even with nothing connected. The
    // reference survives later insertions, as std::map does not move its entries.
    return m_slots[eventId];
}

} // namespace gui
