/*
 * Keeps the clock of timed actions: starting rewinds it, step advances it and passes the elapsed
 * share of the duration to update, and isDone compares the elapsed time with the duration. With a
 * duration of 2 and frames of 0.5, five steps report 0, 0.25, 0.5, 0.75 and 1, and the action is
 * done after the fifth.
 */
#include "core/actions/SGActionInterval.h"

#include "core/log/SGLog.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <typeinfo>

namespace engine2d
{

SGActionInterval::SGActionInterval() = default;

bool SGActionInterval::initWithDuration(float duration)
{
    setDuration(duration == 0.0f ? FLT_EPSILON : duration);
    m_elapsed = 0.0f;
    m_isFirstTick = true;
    return true;
}

SGObject* SGActionInterval::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGActionInterval>(target);
    SGCopyTarget base(copy);
    SGAction::copyInto(&base);
    copy->initWithDuration(getDuration());
    return copy;
}

bool SGActionInterval::isDone() const
{
    return m_elapsed >= getDuration();
}

void SGActionInterval::startWithTarget(SGNode* target)
{
    SGFiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_isFirstTick = true;
}

void SGActionInterval::step(float dt)
{
    if (m_isFirstTick)
    {
        // However long the first frame was, the action reports its start first.
        m_isFirstTick = false;
        m_elapsed = 0.0f;
    }
    else
    {
        m_elapsed += dt;
    }
    // The lower bound keeps the divisor above 0 for a zero or negative duration. NaN needs its own
    // case because clamp would let it through; it counts as full progress.
    float progress = m_elapsed / std::max(getDuration(), FLT_EPSILON);
    progress = std::isnan(progress) ? 1.0f : std::clamp(progress, 0.0f, 1.0f);
    update(progress);
}

SGActionInterval* SGActionInterval::reverse()
{
    SGLogError("%s: this action has no reverse", typeid(*this).name());
    return nullptr;
}

float SGActionInterval::getElapsed() const
{
    return m_elapsed;
}

void SGActionInterval::setAmplitudeRate(float rate)
{
}

} // namespace engine2d
