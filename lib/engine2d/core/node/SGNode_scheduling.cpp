/*
 * Forwards the node's actions and timed callbacks to an action manager and a scheduler, with the
 * node itself as the target. Neither needs to be set: without one, starting work logs an error,
 * while stopping, pausing, resuming or querying quietly does nothing or gives an empty answer. New
 * work is handed over together with the inverse of m_isRunning, so the receiver knows whether the
 * node is live yet.
 */
#include "core/node/SGNode.h"

#include "core/actions/SGAction.h"
#include "core/actions/SGActionManager.h"
#include "core/log/SGLog.h"
#include "core/scheduler/SGScheduler.h"

// The node's scheduler and action manager: its actions, its per-frame update and timed
// callbacks, and pausing and resuming both.
namespace engine2d
{

void SGNode::setActionManager(SGActionManager* actionManager)
{
    if (actionManager == m_actionManager.get())
    {
        return;
    }
    if (m_actionManager)
    {
        // This has to come before the swap, as the node's pointer to the old manager is gone
        // afterwards. The actions are dropped, not carried over to the new manager.
        m_actionManager->removeAllActionsFromTarget(this);
    }
    m_actionManager.reset(actionManager);
}

SGActionManager* SGNode::getActionManager() const
{
    return m_actionManager.get();
}

void SGNode::setScheduler(SGScheduler* scheduler)
{
    // Without this early return, setting the same scheduler again would unschedule everything the
    // node has on it.
    if (scheduler == m_scheduler.get())
    {
        return;
    }
    if (m_scheduler)
    {
        m_scheduler->unscheduleAllForTarget(this);
    }
    m_scheduler.reset(scheduler);
}

SGScheduler* SGNode::getScheduler() const
{
    return m_scheduler.get();
}

SGAction* SGNode::runAction(SGAction* action)
{
    if (!m_actionManager)
    {
        SGLogError("node (tag %d): runAction without an action manager", m_tag);
        // The action comes back here as well, so the return value does not tell the caller whether
        // it was started.
        return action;
    }
    m_actionManager->addAction(action, this, !m_isRunning);
    return action;
}

void SGNode::stopAllActions()
{
    if (m_actionManager)
    {
        m_actionManager->removeAllActionsFromTarget(this);
    }
}

void SGNode::stopAction(SGAction* action)
{
    if (m_actionManager)
    {
        m_actionManager->removeAction(action);
    }
}

void SGNode::stopActionByTag(int tag)
{
    if (m_actionManager)
    {
        m_actionManager->removeActionByTag(tag, this);
    }
}

SGAction* SGNode::getActionByTag(int tag)
{
    return m_actionManager ? m_actionManager->getActionByTag(tag, this) : nullptr;
}

unsigned int SGNode::numberOfRunningActions()
{
    return m_actionManager ? m_actionManager->numberOfRunningActionsInTarget(this) : 0;
}

void SGNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void SGNode::scheduleUpdateWithPriority(int priority)
{
    if (!m_scheduler)
    {
        SGLogError("node (tag %d): scheduleUpdate without a scheduler", m_tag);
        return;
    }
    m_scheduler->scheduleUpdateForTarget(this, priority, !m_isRunning);
}

void SGNode::unscheduleUpdate()
{
    if (m_scheduler)
    {
        m_scheduler->unscheduleUpdateForTarget(this);
    }
}

void SGNode::scheduleCallback(SGScheduleCallback callback)
{
    scheduleCallback(callback, 0.0f, kSGRepeatForever, 0.0f);
}

void SGNode::scheduleCallback(SGScheduleCallback callback, float interval)
{
    scheduleCallback(callback, interval, kSGRepeatForever, 0.0f);
}

void SGNode::scheduleCallback(SGScheduleCallback callback, float interval, uint32_t repeat,
                              float delay)
{
    if (!m_scheduler)
    {
        SGLogError("node (tag %d): scheduleCallback without a scheduler", m_tag);
        return;
    }
    m_scheduler->scheduleCallback(callback, this, interval, repeat, delay, !m_isRunning);
}

void SGNode::scheduleCallbackOnce(SGScheduleCallback callback, float delay)
{
    // A repeat count of 0 takes the place of the kSGRepeatForever that the shorter overloads pass,
    // and the interval is 0, so only the delay sets the timing.
    scheduleCallback(callback, 0.0f, 0, delay);
}

void SGNode::unscheduleCallback(SGScheduleCallback callback)
{
    // A null callback is ignored here, before the scheduler sees it.
    if (m_scheduler && callback != nullptr)
    {
        m_scheduler->unscheduleCallback(callback, this);
    }
}

void SGNode::unscheduleAllCallbacks()
{
    if (m_scheduler)
    {
        m_scheduler->unscheduleAllForTarget(this);
    }
}

void SGNode::resumeSchedulerAndActions()
{
    if (m_scheduler)
    {
        m_scheduler->resumeTarget(this);
    }
    if (m_actionManager)
    {
        m_actionManager->resumeTarget(this);
    }
}

void SGNode::pauseSchedulerAndActions()
{
    if (m_scheduler)
    {
        m_scheduler->pauseTarget(this);
    }
    if (m_actionManager)
    {
        m_actionManager->pauseTarget(this);
    }
}

} // namespace engine2d
