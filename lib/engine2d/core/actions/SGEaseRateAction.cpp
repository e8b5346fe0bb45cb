/*
 * Reshapes an inner action's progress with power curves governed by one stored rate. The curves
 * read the rate afresh in update and pass the eased value to the inner action, so setRate takes
 * effect at the next update.
 */
#include "core/actions/SGEaseRateAction.h"

#include "core/math/ease_curves.h"

namespace engine2d
{

SGEaseRateAction* SGEaseRateAction::create(SGActionInterval* inner, float rate)
{
    return createAround<SGEaseRateAction>(inner, rate);
}

bool SGEaseRateAction::initWithAction(SGActionInterval* inner, float rate)
{
    if (!SGActionEase::initWithAction(inner))
    {
        return false;
    }
    m_rate = rate;
    return true;
}

SGObject* SGEaseRateAction::copyInto(SGCopyTarget* target)
{
    return copyEaseInto<SGEaseRateAction>(target, m_rate);
}

SGActionInterval* SGEaseRateAction::reverse()
{
    return create(reverseOfInner(), 1.0f / m_rate);
}

float SGEaseRateAction::getRate() const
{
    return m_rate;
}

void SGEaseRateAction::setRate(float rate)
{
    m_rate = rate;
}

float SGEaseRateAction::getSetting() const
{
    return m_rate;
}

void SGEaseIn::update(float time)
{
    getInnerAction()->update(easeRateIn(time, getRate()));
}

// The result is again an SGEaseIn, since create here is the one the template supplies for this
// class. A rate of 2 becomes 0.5, which turns t^2 into its inverse function t^0.5.
SGActionInterval* SGEaseIn::reverse()
{
    return create(reverseOfInner(), 1.0f / getRate());
}

void SGEaseOut::update(float time)
{
    getInnerAction()->update(easeRateOut(time, getRate()));
}

SGActionInterval* SGEaseOut::reverse()
{
    return create(reverseOfInner(), 1.0f / getRate());
}

void SGEaseInOut::update(float time)
{
    getInnerAction()->update(easeRateInOut(time, getRate()));
}

SGActionInterval* SGEaseInOut::reverse()
{
    return create(reverseOfInner(), getRate());
}

} // namespace engine2d
