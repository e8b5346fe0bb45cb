#pragma once

namespace gui
{

class Widget;
struct Event;

// The three faces of a widget host that widgets reach: the queue of widgets waiting for a
// content refresh, the queue of events waiting for delivery, and the list of widgets stepped
// every frame. A widget holds the first and reaches the other two by casting it, since one
// host object implements all three.
class InvalidQueue
{
public:
    virtual ~InvalidQueue() = default;
    virtual void push(Widget* widget) = 0;
    // Every occurrence.
    virtual void remove(Widget* widget) = 0;
};

class EventQueue
{
public:
    virtual ~EventQueue() = default;
    virtual void post(const Event& event) = 0;
};

class ISchedule
{
public:
    virtual ~ISchedule() = default;
    // Nothing when the widget is scheduled already.
    virtual void schedule(Widget* widget) = 0;
    virtual void unschedule(Widget* widget) = 0;
};

} // namespace gui
