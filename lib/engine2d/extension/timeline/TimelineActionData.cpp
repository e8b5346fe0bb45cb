/*
 * Hands out the tag holder already autoreleased, so whoever keeps it must retain it. Here init
 * cannot fail, which is why create ignores its result.
 */
#include "extension/timeline/TimelineActionData.h"

namespace studio::timeline
{

TimelineActionData* TimelineActionData::create(int actionTag)
{
    auto* data = new TimelineActionData();
    data->init(actionTag);
    data->autorelease();
    return data;
}

void TimelineActionData::setActionTag(int actionTag)
{
    m_actionTag = actionTag;
}

int TimelineActionData::getActionTag() const
{
    return m_actionTag;
}

bool TimelineActionData::init(int actionTag)
{
    m_actionTag = actionTag;
    return true;
}

} // namespace studio::timeline
