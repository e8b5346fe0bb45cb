/*
 * Drives an inner interval action through step rather than update, and starts it again on the same
 * target each time it reports done. The inner action keeps the elapsed time and the duration that
 * decide when a cycle ends.
 */
#include "core/actions/SGRepeatForever.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"

namespace engine2d
{

SGRepeatForever::SGRepeatForever() = default;

SGRepeatForever::~SGRepeatForever() = default;

SGRepeatForever* SGRepeatForever::create(SGActionInterval* action)
{
    return createInitialised<SGRepeatForever>([&](SGRepeatForever* repeat)
                                              { return repeat->initWithAction(action); });
}

bool SGRepeatForever::initWithAction(SGActionInterval* action)
{
    if (action == nullptr)
    {
        SGLogError("SGRepeatForever: refused a null action");
        return false;
    }
    m_innerAction.reset(action);
    return true;
}

SGObject* SGRepeatForever::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGRepeatForever>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithAction(autoreleasedCopy(m_innerAction.get()));
    return copy;
}

bool SGRepeatForever::isDone() const
{
    return false;
}

void SGRepeatForever::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    m_innerAction->startWithTarget(target);
}

void SGRepeatForever::step(float dt)
{
    // The local reference keeps the inner action alive for the whole call, even if the member is
    // reset while it steps.
    Retained<SGActionInterval> inner = m_innerAction;
    inner->step(dt);
    if (!inner->isDone())
    {
        return;
    }
    // Read the overshoot before the restart resets the elapsed time.
    const float overshoot = inner->getElapsed() - inner->getDuration();
    inner->startWithTarget(getTarget());
    inner->step(0.0f); // the first tick of the new cycle reports its start
    // There is at most one restart per call. With a duration of 1 and 2.5 elapsed, 1.5 is passed
    // on here; that is past the end again, so the next call restarts once more.
    inner->step(overshoot);
}

SGActionInterval* SGRepeatForever::reverse()
{
    SGActionInterval* inner = m_innerAction->reverse();
    if (inner == nullptr)
    {
        SGLogError("SGRepeatForever: no reverse, the inner action has none");
        return nullptr;
    }
    return create(inner);
}

} // namespace engine2d
