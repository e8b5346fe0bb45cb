#pragma once

#include "core/base/SGObject.h"

namespace studio::timeline
{

// A node's action tag, kept as the node's user object: an action timeline run on a tree
// binds each node that carries one to the tracks of that tag.
class TimelineActionData : public engine2d::SGObject
{
public:
    // Autoreleased.
    static TimelineActionData* create(int actionTag);

    virtual void setActionTag(int actionTag);
    virtual int getActionTag() const;
    virtual bool init(int actionTag);

private:
    int m_actionTag = 0;
};

} // namespace studio::timeline
