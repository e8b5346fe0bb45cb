#pragma once

#include "extension/timeline/frames/Frame.h"

#include <string>

namespace studio::timeline
{

// Reports itself to the action timeline's frame-event listener each time the play head reaches
// or passes its index: once per pass, however often the track's searches enter it again.
class EventFrame : public Frame
{
public:
    // Autoreleased; no event name.
    static EventFrame* create();

    void onReached() override;
    Frame* clone() override;

    void setEvent(const std::string& event);
    const std::string& getEvent() const;

private:
    std::string m_event;
};

} // namespace studio::timeline
