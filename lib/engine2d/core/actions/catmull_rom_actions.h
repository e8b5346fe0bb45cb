#pragma once

#include "core/actions/SGCardinalSplineBy.h"

namespace engine2d
{

constexpr float kSGCatmullRomTension = 0.5f;

// A cardinal spline to absolute points with the tension 0.5. A copy is a plain cardinal
// spline of the same kind.
class SGCatmullRomTo : public SGCardinalSplineTo
{
public:
    // Autoreleased; null (logged) when the array is null or holds fewer than two points.
    static SGCatmullRomTo* create(float duration, SGPointArray* points);
};

// A cardinal spline by offsets with the tension 0.5. A copy is a plain cardinal spline of
// the same kind.
class SGCatmullRomBy : public SGCardinalSplineBy
{
public:
    // Autoreleased; null (logged) when the array is null or holds fewer than two points.
    static SGCatmullRomBy* create(float duration, SGPointArray* points);
};

} // namespace engine2d
