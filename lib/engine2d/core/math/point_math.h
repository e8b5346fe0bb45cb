#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"
#include "core/math/scalar_math.h"

// Free point functions that scripts call under the same names. All are pure.

namespace engine2d
{

float sgpLength(const SGPoint& v);
float sgpDistance(const SGPoint& a, const SGPoint& b);
// (1, 0) for the zero vector.
SGPoint sgpNormalize(const SGPoint& v);
SGPoint sgpForAngle(float angle);
float sgpToAngle(const SGPoint& v);
SGPoint sgpLerp(const SGPoint& a, const SGPoint& b, float alpha);
// Each coordinate clamped between the corners' coordinates, given in either order.
SGPoint sgpClamp(const SGPoint& p, const SGPoint& corner1, const SGPoint& corner2);
SGPoint sgpFromSize(const SGSize& size);
SGPoint sgpCompMult(const SGPoint& a, const SGPoint& b);
bool sgpFuzzyEqual(const SGPoint& a, const SGPoint& b, float variance);
// Signed angle in radians from a to b; 0 below FLT_EPSILON.
float sgpAngleSigned(const SGPoint& a, const SGPoint& b);
// Unsigned angle in radians between a and b; 0 below FLT_EPSILON.
float sgpAngle(const SGPoint& a, const SGPoint& b);
SGPoint sgpRotateByAngle(const SGPoint& v, const SGPoint& pivot, float angle);

// Intersection of the lines AB and CD as parameters: A + s·(B − A) = C + t·(D − C). False,
// s and t untouched, when A equals B or C equals D. Parallel lines give false, except lines
// lying on each other, which give true with s and t left as the unscaled numerators.
bool sgpLineIntersect(const SGPoint& a, const SGPoint& b, const SGPoint& c, const SGPoint& d,
                      float* s, float* t);
// True when the segments AB and CD meet, ends included.
bool sgpSegmentIntersect(const SGPoint& a, const SGPoint& b, const SGPoint& c, const SGPoint& d);
// Where the lines AB and CD meet; (0, 0) when they do not.
SGPoint sgpIntersectPoint(const SGPoint& a, const SGPoint& b, const SGPoint& c, const SGPoint& d);

} // namespace engine2d
