/*
 * Eases the strength of an interval effect without touching the effect's own motion. The wrapper
 * owns the effect, starts it on the same target and then drives it from its own update. The
 * subclasses replace only the curve that turns progress into a rate, and reuse the base class's
 * start and update.
 */
#include "core/grid_nodes/SGAmplitudeActions.h"

#include <cmath>

namespace engine2d
{

namespace
{

template <typename T> T* createWrapper(SGAction* action, float duration)
{
    auto* wrapper = new T();
    if (!wrapper->initWithAction(action, duration))
    {
        wrapper->release();
        return nullptr;
    }
    wrapper->autorelease();
    return wrapper;
}

} // namespace

// ----- SGAccelDeccelAmplitude

SGAccelDeccelAmplitude* SGAccelDeccelAmplitude::create(SGAction* action, float duration)
{
    return createWrapper<SGAccelDeccelAmplitude>(action, duration);
}

bool SGAccelDeccelAmplitude::initWithAction(SGAction* action, float duration)
{
    // A null action, or one that is not an interval action, casts to null and is refused.
    auto* interval = dynamic_cast<SGActionInterval*>(action);
    if (interval == nullptr || !SGActionInterval::initWithDuration(duration))
    {
        return false;
    }
    m_rate = 1.0f;
    m_inner.reset(interval);
    return true;
}

void SGAccelDeccelAmplitude::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void SGAccelDeccelAmplitude::update(float time)
{
    // The rate goes in first because the inner update uses it for this very frame.
    m_inner->setAmplitudeRate(amplitudeAt(time));
    m_inner->update(time);
}

float SGAccelDeccelAmplitude::amplitudeAt(float time) const
{
    // Folds progress into a triangle: time 0.25 and 0.75 both give 0.5, which a rate of 2 turns
    // into 0.25.
    float f = time * 2.0f;
    if (f > 1.0f)
    {
        f = 2.0f - f;
    }
    return std::pow(f, m_rate);
}

SGActionInterval* SGAccelDeccelAmplitude::reverse()
{
    // The rise and fall are symmetric in time, so only the inner effect needs reversing.
    return create(m_inner->reverse(), getDuration());
}

SGActionInterval* SGAccelDeccelAmplitude::inner() const
{
    return m_inner.get();
}

float SGAccelDeccelAmplitude::getRate() const
{
    return m_rate;
}

void SGAccelDeccelAmplitude::setRate(float rate)
{
    m_rate = rate;
}

// ----- SGAccelAmplitude

SGAccelAmplitude* SGAccelAmplitude::create(SGAction* action, float duration)
{
    return createWrapper<SGAccelAmplitude>(action, duration);
}

float SGAccelAmplitude::amplitudeAt(float time) const
{
    return std::pow(time, getRate());
}

SGActionInterval* SGAccelAmplitude::reverse()
{
    return create(inner()->reverse(), getDuration());
}

// ----- SGDeccelAmplitude

SGDeccelAmplitude* SGDeccelAmplitude::create(SGAction* action, float duration)
{
    return createWrapper<SGDeccelAmplitude>(action, duration);
}

float SGDeccelAmplitude::amplitudeAt(float time) const
{
    return std::pow(1.0f - time, getRate());
}

SGActionInterval* SGDeccelAmplitude::reverse()
{
    return create(inner()->reverse(), getDuration());
}

} // namespace engine2d
