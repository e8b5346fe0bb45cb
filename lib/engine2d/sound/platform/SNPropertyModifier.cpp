/*
 * Drives a property of a target from a start value to an end value as the caller passes in a
 * growing progress t. Each call to modify gets the value from the interpolator and hands it to
 * setTargetProperty, and completion may also stop the target. The setter and stop hooks have empty
 * bodies here, so this class alone alters nothing.
 */
#include "sound/platform/SNPropertyModifier.h"

namespace sound::platform
{

SNPropertyModifier::SNPropertyModifier(engine2d::SGObject* target, int interpolationType,
                                       float startValue, float endValue)
    : m_target(target), m_startValue(startValue), m_endValue(endValue),
      m_interpolator(interpolationType, startValue, endValue)
{
}

void SNPropertyModifier::modify(float t)
{
    if (t < 1.0f)
    {
        setTargetProperty(m_interpolator.interpolate(t));
        return;
    }
    // Completion is not remembered: every call with t at or above 1 sets the end value and, if
    // asked to, stops the target again.
    setTargetProperty(m_endValue);
    if (m_stopTargetWhenComplete)
    {
        stopTarget();
    }
}

float SNPropertyModifier::getStartValue() const
{
    return m_startValue;
}

void SNPropertyModifier::setStartValue(float value)
{
    m_startValue = value;
    // The interpolator holds its own copy of both ends, so each setter must update the two
    // together. Otherwise the curve would run towards one end value and modify would finish on
    // another.
    m_interpolator.setStart(value);
}

float SNPropertyModifier::getEndValue() const
{
    return m_endValue;
}

void SNPropertyModifier::setEndValue(float value)
{
    m_endValue = value;
    m_interpolator.setEnd(value);
}

int SNPropertyModifier::getInterpolationType() const
{
    return m_interpolator.getInterpolationType();
}

void SNPropertyModifier::setInterpolationType(int type)
{
    m_interpolator.setInterpolationType(type);
}

bool SNPropertyModifier::isStopTargetWhenComplete() const
{
    return m_stopTargetWhenComplete;
}

void SNPropertyModifier::setStopTargetWhenComplete(bool stop)
{
    m_stopTargetWhenComplete = stop;
}

void SNPropertyModifier::setTargetProperty(float)
{
}

float SNPropertyModifier::getTargetProperty()
{
    return 0.0f;
}

void SNPropertyModifier::stopTarget()
{
}

} // namespace sound::platform
