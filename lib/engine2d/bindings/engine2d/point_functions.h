/*
 * Wraps SGPoint's operators and methods as free functions that take points by const reference and
 * return a new value. The first argument is the left operand or the object the method is called
 * on, so swapping a and b can change the result.
 */
#pragma once

#include "core/math/SGPoint.h"
#include "core/math/point_math.h"

namespace engine2d
{

// The point functions scripts call that the engine offers as point methods and operators;
// the others are the engine's own free functions (core/math/point_math.h).

inline SGPoint sgpNeg(const SGPoint& v)
{
    return -v;
}

inline SGPoint sgpAdd(const SGPoint& a, const SGPoint& b)
{
    return a + b;
}

inline SGPoint sgpSub(const SGPoint& a, const SGPoint& b)
{
    return a - b;
}

inline SGPoint sgpMult(const SGPoint& v, float factor)
{
    return v * factor;
}

inline SGPoint sgpMidpoint(const SGPoint& a, const SGPoint& b)
{
    // The sum is halved: (2, 4) and (4, 8) add up to (6, 12) and give (3, 6).
    return (a + b) / 2.0f;
}

inline float sgpDot(const SGPoint& a, const SGPoint& b)
{
    return a.dot(b);
}

inline float sgpCross(const SGPoint& a, const SGPoint& b)
{
    // Swapping a and b flips the sign of a cross product.
    return a.cross(b);
}

inline SGPoint sgpPerp(const SGPoint& v)
{
    return v.getPerp();
}

inline SGPoint sgpRPerp(const SGPoint& v)
{
    return v.getRPerp();
}

inline SGPoint sgpProject(const SGPoint& a, const SGPoint& b)
{
    return a.project(b);
}

inline SGPoint sgpRotate(const SGPoint& a, const SGPoint& b)
{
    return a.rotate(b);
}

inline SGPoint sgpUnrotate(const SGPoint& a, const SGPoint& b)
{
    return a.unrotate(b);
}

inline float sgpLengthSQ(const SGPoint& v)
{
    return v.getLengthSq();
}

inline float sgpDistanceSQ(const SGPoint& a, const SGPoint& b)
{
    return a.getDistanceSq(b);
}

} // namespace engine2d
