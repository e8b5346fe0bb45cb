/*
 * Emits from onReached alone; entering or applying the frame runs the empty base hooks. The
 * listener is handed the frame itself and can read the name with getEvent.
 */
#include "extension/timeline/frames/EventFrame.h"

namespace studio::timeline
{

EventFrame* EventFrame::create()
{
    auto* frame = new EventFrame();
    frame->autorelease();
    return frame;
}

void EventFrame::onReached()
{
    emitEvent();
}

Frame* EventFrame::clone()
{
    EventFrame* frame = create();
    frame->cloneProperty(this);
    frame->m_event = m_event;
    return frame;
}

void EventFrame::setEvent(const std::string& event)
{
    m_event = event;
}

const std::string& EventFrame::getEvent() const
{
    return m_event;
}

} // namespace studio::timeline
