/*
 * Computes a value between two ends from a progress t, using the curve selected by the type. It
 * keeps no progress of its own, so the ends and the type can change between calls and apply from
 * the next one.
 */
#include "sound/platform/SNFloatInterpolator.h"

#include <cmath>

namespace sound::platform
{

SNFloatInterpolator::SNFloatInterpolator(int interpolationType, float start, float end)
    : m_interpolationType(interpolationType), m_end(end), m_start(start)
{
}

float SNFloatInterpolator::interpolate(float t) const
{
    // Returning the end itself makes the finish exact: the rising exponential formula would reach
    // only 0.999 of the range at t = 1.
    if (t >= 1.0f)
    {
        return m_end;
    }
    switch (m_interpolationType)
    {
    case kLinear:
        return m_start + t * (m_end - m_start);
    case kSmoothStep:
    {
        // Slow at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.15625 of the range.
        const auto eased = static_cast<float>(double(t) * double(t) * (3.0 - 2.0 * double(t)));
        return m_start + eased * (m_end - m_start);
    }
    case kExponential:
        if (m_end > m_start)
        {
            // Without this case the formula gives 2^-10 - 0.001, slightly below zero, and the
            // value would begin just under start.
            if (t == 0.0f)
            {
                return m_start;
            }
            return m_start + (std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f) * (m_end - m_start);
        }
        // A falling or flat range moves fastest at first: t = 0.5 has already covered 1 - 2^-5 =
        // 0.96875 of it.
        return m_start + (m_end - m_start) * (1.0f - std::pow(2.0f, -10.0f * t));
    default:
        return 0.0f;
    }
}

float SNFloatInterpolator::getStart() const
{
    return m_start;
}

void SNFloatInterpolator::setStart(float start)
{
    m_start = start;
}

float SNFloatInterpolator::getEnd() const
{
    return m_end;
}

void SNFloatInterpolator::setEnd(float end)
{
    m_end = end;
}

int SNFloatInterpolator::getInterpolationType() const
{
    return m_interpolationType;
}

void SNFloatInterpolator::setInterpolationType(int type)
{
    m_interpolationType = type;
}

} // namespace sound::platform
