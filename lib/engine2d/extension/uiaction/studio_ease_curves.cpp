/*
 * Maps a time from 0 to 1 onto power curves that start at 0 and end at 1, without clamping the
 * input.
 */
#include "extension/uiaction/studio_ease_curves.h"

#include <cmath>

namespace engine2d::extension
{

float studioCubicIn(float t)
{
    return std::pow(t, 3.0f);
}

float studioCubicOut(float t)
{
    // At t = 0.5 this is -0.125 + 1 = 0.875.
    return std::pow(t - 1.0f, 3.0f) + 1.0f;
}

float studioQuarticIn(float t)
{
    return std::pow(t, 4.0f);
}

// The in-out curves halve the time axis; u = 1 (t = 0.5) takes the second half.
float studioQuarticInOut(float t)
{
    const float u = t * 2.0f;
    if (u < 1.0f)
    {
        return 0.5f * std::pow(u, 4.0f);
    }
    // An even power loses the sign, hence the subtraction: t = 0.75 gives 1 - 0.03125 = 0.96875.
    return 1.0f - 0.5f * std::pow(u - 2.0f, 4.0f);
}

float studioQuinticIn(float t)
{
    return std::pow(t, 5.0f);
}

float studioQuinticOut(float t)
{
    return std::pow(t - 1.0f, 5.0f) + 1.0f;
}

float studioQuinticInOut(float t)
{
    const float u = t * 2.0f;
    if (u < 1.0f)
    {
        return 0.5f * std::pow(u, 5.0f);
    }
    // An odd power stays negative here, so it is added.
    return 1.0f + 0.5f * std::pow(u - 2.0f, 5.0f);
}

} // namespace engine2d::extension
