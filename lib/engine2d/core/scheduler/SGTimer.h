#pragma once

#include "core/base/SGObject.h"

#include <cstdint>

namespace engine2d
{

class SGScheduler;

// A member function of a scheduled target, called with the seconds since its last call.
// Subclass methods are passed with scheduleCallbackOf(&MyNode::tick).
using SGScheduleCallback = void (SGObject::*)(float);

template <typename T> SGScheduleCallback scheduleCallbackOf(void (T::*method)(float))
{
    return static_cast<SGScheduleCallback>(method);
}

// Repeat count meaning "repeat without limit".
constexpr uint32_t kSGRepeatForever = 4294967294u;

// Calls a target's callback, a script function, or both, once per interval after an optional
// delay, for a number of repeats. Owned by the scheduler that runs it; does not retain its
// target.
class SGTimer : public SGObject
{
public:
    SGTimer();

    // repeat counts the firings after the first one; kSGRepeatForever never stops.
    bool initForCallback(SGObject* target, SGScheduleCallback callback, float interval,
                         uint32_t repeat, float delay);

    // A timer that calls the script function under the handler id, without end.
    bool initForScriptHandler(int handler, float interval);

    // Advances the timer by dt seconds and fires when due. The first update after scheduling
    // only starts the clock. A callback timer that has used up its repeats asks its scheduler
    // to remove it.
    void update(float dt) override;

    // The scheduler that removes this timer when its repeats are used up; null for none.
    void setScheduler(SGScheduler* scheduler);

    float getInterval() const;
    void setInterval(float interval);
    SGScheduleCallback getCallback() const;
    SGObject* getTarget() const;
    int getScriptHandler() const;
    uint32_t getTimesExecuted() const;

private:
    void fire();

    SGObject* m_target = nullptr;
    float m_elapsed = -1.0f;
    bool m_runForever = false;
    bool m_useDelay = false;
    uint32_t m_timesExecuted = 0;
    uint32_t m_repeat = 0;
    float m_delay = 0.0f;
    float m_interval = 0.0f;
    SGScheduleCallback m_callback = nullptr;
    int m_scriptHandler = 0;
    SGScheduler* m_scheduler = nullptr;
};

} // namespace engine2d
