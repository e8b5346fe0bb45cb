/*
 * Plays another action from its end to its start by handing it mirrored progress. The inner action
 * is started and stopped together with this one, and its duration is taken over at init.
 */
#include "core/actions/SGReverseTime.h"

#include "core/actions/SGSequence.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"

namespace engine2d
{

SGReverseTime::SGReverseTime() = default;

SGReverseTime::~SGReverseTime() = default;

SGReverseTime* SGReverseTime::create(SGFiniteTimeAction* action)
{
    return createInitialised<SGReverseTime>([&](SGReverseTime* reverse)
                                            { return reverse->initWithAction(action); });
}

bool SGReverseTime::initWithAction(SGFiniteTimeAction* action)
{
    if (action == nullptr)
    {
        SGLogError("SGReverseTime: refused a null action");
        return false;
    }
    initWithDuration(action->getDuration());
    m_other.reset(action);
    return true;
}

SGObject* SGReverseTime::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGReverseTime>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithAction(autoreleasedCopy(m_other.get()));
    return copy;
}

void SGReverseTime::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    m_other->startWithTarget(target);
}

void SGReverseTime::stop()
{
    m_other->stop();
    SGActionInterval::stop();
}

void SGReverseTime::update(float time)
{
    // At 0.25 the inner action shows its state for 0.75, and at 1 it is back at its start.
    m_other->update(1.0f - time);
}

SGActionInterval* SGReverseTime::reverse()
{
    // Reversing twice gives the action itself, so a copy will do and the inner action needs no
    // reverse of its own.
    SGFiniteTimeAction* copy = autoreleasedCopy(m_other.get());
    if (auto* interval = dynamic_cast<SGActionInterval*>(copy))
    {
        return interval;
    }
    // The null ends the variable argument list; without it the fold would read past the copy.
    return SGSequence::createWithActions(copy, nullptr);
}

} // namespace engine2d
