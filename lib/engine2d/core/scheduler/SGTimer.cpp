#include "core/scheduler/SGTimer.h"

#include "core/scheduler/SGScheduler.h"
#include "core/base/SGScriptEngineHolder.h"

namespace engine2d
{

SGTimer::SGTimer() = default;

bool SGTimer::initForCallback(SGObject* target, SGScheduleCallback callback, float interval,
                              uint32_t repeat, float delay)
{
    m_target = target;
    m_callback = callback;
    m_elapsed = -1.0f;
    m_interval = interval;
    m_delay = delay;
    m_useDelay = delay > 0.0f;
    m_repeat = repeat;
    m_runForever = repeat == kSGRepeatForever;
    return true;
}

bool SGTimer::initForScriptHandler(int handler, float interval)
{
    m_scriptHandler = handler;
    m_elapsed = -1.0f;
    m_interval = interval;
    return true;
}

void SGTimer::update(float dt)
{
    if (m_elapsed == -1.0f)
    {
        m_elapsed = 0.0f;
        m_timesExecuted = 0;
        return;
    }
    m_elapsed += dt;
    if (m_runForever && !m_useDelay)
    {
        if (m_elapsed >= m_interval)
        {
            fire();
            m_elapsed = 0.0f;
        }
        return;
    }
    if (m_useDelay)
    {
        if (m_elapsed >= m_delay)
        {
            fire();
            m_elapsed -= m_delay;
            m_timesExecuted += 1;
            m_useDelay = false;
        }
    }
    else if (m_elapsed >= m_interval)
    {
        fire();
        m_elapsed = 0.0f;
        m_timesExecuted += 1;
    }
    // Removes this very timer, not the first one with its callback: a callback that
    // unscheduled itself and scheduled itself again keeps its new timer. A script timer has no
    // target and is never removed this way.
    if (!m_runForever && m_timesExecuted > m_repeat && m_scheduler != nullptr &&
        m_target != nullptr)
    {
        m_scheduler->unscheduleTimer(this);
    }
}

void SGTimer::setScheduler(SGScheduler* scheduler)
{
    m_scheduler = scheduler;
}

float SGTimer::getInterval() const
{
    return m_interval;
}

void SGTimer::setInterval(float interval)
{
    m_interval = interval;
}

SGScheduleCallback SGTimer::getCallback() const
{
    return m_callback;
}

SGObject* SGTimer::getTarget() const
{
    return m_target;
}

int SGTimer::getScriptHandler() const
{
    return m_scriptHandler;
}

uint32_t SGTimer::getTimesExecuted() const
{
    return m_timesExecuted;
}

void SGTimer::fire()
{
    // Callbacks get the time accumulated since the last firing, not the frame's step.
    if (m_target != nullptr && m_callback != nullptr)
    {
        (m_target->*m_callback)(m_elapsed);
    }
    if (m_scriptHandler != 0)
    {
        SGScriptEngineProtocol* engine = SGScriptEngineHolder::sharedHolder()->getScriptEngine();
        if (engine != nullptr)
        {
            engine->handleSchedulerEvent(m_scriptHandler, m_elapsed, nullptr);
        }
    }
}

} // namespace engine2d
