#pragma once

#include "core/notification/SGNotificationCenter.h"

namespace sound::test
{

// Counts the posts of one notification name while it observes it.
class NotificationCounter : public engine2d::SGObject
{
public:
    explicit NotificationCounter(const char* name)
    {
        engine2d::SGNotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine2d::notificationCallbackOf(&NotificationCounter::count), name, nullptr);
    }

    void count(engine2d::SGObject*)
    {
        ++posts;
    }

    int posts = 0;
};

} // namespace sound::test
