/*
 * Bends an inner action's progress along an elastic curve before handing it on. The base class
 * stores the period and refuses to initialise when the inner init fails; the derived eases read
 * the period in update and pass the curve's value to the inner action. Reversing swaps the in and
 * out curves around the inner action's reverse, while in-out stays in-out.
 */
#include "core/actions/SGEaseElastic.h"

#include "core/math/ease_curves.h"

namespace engine2d
{

SGEaseElastic* SGEaseElastic::create(SGActionInterval* inner)
{
    return create(inner, kSGEaseElasticDefaultPeriod);
}

SGEaseElastic* SGEaseElastic::create(SGActionInterval* inner, float period)
{
    return createAround<SGEaseElastic>(inner, period);
}

bool SGEaseElastic::initWithAction(SGActionInterval* inner, float period)
{
    if (!SGActionEase::initWithAction(inner))
    {
        return false;
    }
    m_period = period;
    return true;
}

SGObject* SGEaseElastic::copyInto(SGCopyTarget* target)
{
    return copyEaseInto<SGEaseElastic>(target, m_period);
}

SGActionInterval* SGEaseElastic::reverse()
{
    return nullptr;
}

float SGEaseElastic::getPeriod() const
{
    return m_period;
}

void SGEaseElastic::setPeriod(float period)
{
    m_period = period;
}

float SGEaseElastic::getSetting() const
{
    return m_period;
}

// Substitutes the default without storing it, so getPeriod, copies and reverses still see the 0.
float SGEaseElastic::usablePeriod() const
{
    return m_period == 0.0f ? kSGEaseElasticDefaultPeriod : m_period;
}

void SGEaseElasticIn::update(float time)
{
    getInnerAction()->update(easeElasticIn(time, usablePeriod()));
}

SGActionInterval* SGEaseElasticIn::reverse()
{
    return SGEaseElasticOut::create(reverseOfInner(), getPeriod());
}

void SGEaseElasticOut::update(float time)
{
    getInnerAction()->update(easeElasticOut(time, usablePeriod()));
}

SGActionInterval* SGEaseElasticOut::reverse()
{
    return SGEaseElasticIn::create(reverseOfInner(), getPeriod());
}

void SGEaseElasticInOut::update(float time)
{
    // Only a real update fixes the period: the end points need none.
    if (time != 0.0f && time != 1.0f && getPeriod() == 0.0f)
    {
        // 0.3 * 1.5 gives 0.45; because it is stored, a reverse or copy made afterwards carries
        // 0.45 rather than 0.
        setPeriod(kSGEaseElasticDefaultPeriod * 1.5f);
    }
    getInnerAction()->update(easeElasticInOut(time, getPeriod()));
}

SGActionInterval* SGEaseElasticInOut::reverse()
{
    return SGEaseElasticInOut::create(reverseOfInner(), getPeriod());
}

} // namespace engine2d
