/*
 * Redirects a finite-time action to a node that this action holds itself. The duration is taken
 * from the inner action, so the progress received here can be passed on unchanged. The base start
 * gets the node that runs this action, while the inner action is started on the forced target.
 */
#include "core/actions/SGTargetedAction.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGTargetedAction::SGTargetedAction() = default;

SGTargetedAction::~SGTargetedAction() = default;

SGTargetedAction* SGTargetedAction::create(SGNode* target, SGFiniteTimeAction* action)
{
    return createInitialised<SGTargetedAction>(
        [&](SGTargetedAction* targeted) { return targeted->initWithTarget(target, action); });
}

bool SGTargetedAction::initWithTarget(SGNode* target, SGFiniteTimeAction* action)
{
    if (action == nullptr)
    {
        SGLogError("SGTargetedAction: refused a null action");
        return false;
    }
    initWithDuration(action->getDuration());
    m_forcedTarget.reset(target);
    m_action.reset(action);
    return true;
}

SGObject* SGTargetedAction::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGTargetedAction>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    // The inner copy is already autoreleased and initWithTarget retains it, so there is nothing to
    // release here.
    copy->initWithTarget(m_forcedTarget.get(), autoreleasedCopy(m_action.get()));
    return copy;
}

void SGTargetedAction::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    // The inner action gets its node here. setForcedTarget changes just the stored node, so a new
    // one reaches the inner action with the next start.
    m_action->startWithTarget(m_forcedTarget.get());
}

void SGTargetedAction::stop()
{
    // Only the inner action stops: this action's own target stays set.
    m_action->stop();
}

void SGTargetedAction::update(float time)
{
    m_action->update(time);
}

SGNode* SGTargetedAction::getForcedTarget() const
{
    return m_forcedTarget.get();
}

void SGTargetedAction::setForcedTarget(SGNode* target)
{
    if (target != m_forcedTarget.get())
    {
        m_forcedTarget.reset(target);
    }
}

} // namespace engine2d
