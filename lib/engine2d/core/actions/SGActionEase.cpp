/*
 * Wraps an interval action and forwards start, progress and stop to it, so a concrete ease can
 * change the timing by overriding update alone. The inner action's step is not called: the clock
 * inherited from SGActionInterval drives both. initWithAction must succeed before the other
 * methods run, since they use the inner action directly.
 */
#include "core/actions/SGActionEase.h"

#include "core/log/SGLog.h"

namespace engine2d
{

SGActionEase::SGActionEase() = default;

SGActionEase* SGActionEase::create(SGActionInterval* inner)
{
    return createAround<SGActionEase>(inner);
}

bool SGActionEase::initWithAction(SGActionInterval* inner)
{
    if (inner == nullptr)
    {
        SGLogError("ease: refused a null inner action");
        return false;
    }
    initWithDuration(inner->getDuration());
    m_inner.reset(inner);
    return true;
}

SGObject* SGActionEase::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGActionEase>(target);
    // Passing the copy on as the target makes the base fill this object instead of creating a
    // second one.
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithAction(copyOfInner());
    return copy;
}

void SGActionEase::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    m_inner->startWithTarget(getTarget());
}

void SGActionEase::stop()
{
    m_inner->stop();
    SGActionInterval::stop();
}

void SGActionEase::update(float time)
{
    m_inner->update(time);
}

SGActionInterval* SGActionEase::reverse()
{
    // Without an inner reverse, the null reaches initWithAction, which refuses it, and create
    // returns null.
    return create(reverseOfInner());
}

SGActionInterval* SGActionEase::getInnerAction()
{
    return m_inner.get();
}

SGActionInterval* SGActionEase::reverseOfInner()
{
    auto* reversed = dynamic_cast<SGActionInterval*>(m_inner->reverse());
    if (reversed == nullptr)
    {
        SGLogError("ease: the inner action (tag %d) has no reverse", m_inner->getTag());
    }
    return reversed;
}

SGActionInterval* SGActionEase::copyOfInner()
{
    auto* copy = static_cast<SGActionInterval*>(m_inner->copy());
    copy->autorelease();
    return copy;
}

} // namespace engine2d
