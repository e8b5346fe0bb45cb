/*
 * Offers point operations as free functions without shared state, most of them handing the work to
 * SGPoint. The unsigned angle and the line intersections are worked out here. Both the segment
 * test and the intersection point build on sgpLineIntersect, which solves for the position along
 * each line.
 */
#include "core/math/point_math.h"

#include <cfloat>
#include <cmath>

namespace engine2d
{

float sgpLength(const SGPoint& v)
{
    return v.getLength();
}

float sgpDistance(const SGPoint& a, const SGPoint& b)
{
    return a.getDistance(b);
}

SGPoint sgpNormalize(const SGPoint& v)
{
    return v.normalize();
}

SGPoint sgpForAngle(float angle)
{
    return SGPoint::forAngle(angle);
}

float sgpToAngle(const SGPoint& v)
{
    return v.getAngle();
}

SGPoint sgpLerp(const SGPoint& a, const SGPoint& b, float alpha)
{
    return a.lerp(b, alpha);
}

SGPoint sgpClamp(const SGPoint& p, const SGPoint& corner1, const SGPoint& corner2)
{
    // Each axis orders its own bounds inside clampf, so any two opposite corners work: (12, -3)
    // with corners (10, 0) and (0, 10) gives (10, 0).
    return SGPoint(clampf(p.x, corner1.x, corner2.x), clampf(p.y, corner1.y, corner2.y));
}

SGPoint sgpFromSize(const SGSize& size)
{
    return SGPoint(size);
}

SGPoint sgpCompMult(const SGPoint& a, const SGPoint& b)
{
    return SGPoint(a.x * b.x, a.y * b.y);
}

bool sgpFuzzyEqual(const SGPoint& a, const SGPoint& b, float variance)
{
    return a.fuzzyEquals(b, variance);
}

float sgpAngleSigned(const SGPoint& a, const SGPoint& b)
{
    return a.getAngle(b);
}

// A zero vector takes part as (1, 0), its normalised form, so the angle between (0, 0) and (0, 1)
// is π/2 and not NaN.
float sgpAngle(const SGPoint& a, const SGPoint& b)
{
    // Two unit vectors in float can have a dot product just above 1 (or below -1), where
    // acosf gives NaN; the clamp turns equal and opposite directions into 0 and π.
    const float cosine = clampf(sgpNormalize(a).dot(sgpNormalize(b)), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    return std::fabs(angle) < FLT_EPSILON ? 0.0f : angle;
}

SGPoint sgpRotateByAngle(const SGPoint& v, const SGPoint& pivot, float angle)
{
    return v.rotateByAngle(pivot, angle);
}

bool sgpLineIntersect(const SGPoint& a, const SGPoint& b, const SGPoint& c, const SGPoint& d,
                      float* s, float* t)
{
    // Tested before s and t are written; a line needs two distinct points to have a direction.
    if ((a.x == b.x && a.y == b.y) || (c.x == d.x && c.y == d.y))
    {
        return false;
    }
    const float bax = b.x - a.x;
    const float bay = b.y - a.y;
    const float dcx = d.x - c.x;
    const float dcy = d.y - c.y;
    const float acx = a.x - c.x;
    const float acy = a.y - c.y;

    // Cross product of the two directions, zero when they are parallel. For A(0, 0), B(4, 0), C(1,
    // -1), D(1, 1) it is 8, the numerators are 2 and 4, so s = 0.25 and t = 0.5: the lines meet at
    // (1, 0).
    const float denominator = dcy * bax - dcx * bay;
    *s = dcx * acy - dcy * acx;
    *t = bax * acy - bay * acx;
    if (denominator == 0.0f)
    {
        // Parallel: they meet only when they lie on each other.
        return *s == 0.0f || *t == 0.0f;
    }
    *s = *s / denominator;
    *t = *t / denominator;
    return true;
}

bool sgpSegmentIntersect(const SGPoint& a, const SGPoint& b, const SGPoint& c, const SGPoint& d)
{
    float s = 0.0f;
    float t = 0.0f;
    return sgpLineIntersect(a, b, c, d, &s, &t) && s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
}

SGPoint sgpIntersectPoint(const SGPoint& a, const SGPoint& b, const SGPoint& c, const SGPoint& d)
{
    float s = 0.0f;
    float t = 0.0f;
    if (!sgpLineIntersect(a, b, c, d, &s, &t))
    {
        // The same value as a real crossing at the origin; a caller that must tell them apart has
        // to use sgpLineIntersect.
        return kSGPointZero;
    }
    return SGPoint(a.x + s * (b.x - a.x), a.y + s * (b.y - a.y));
}

} // namespace engine2d
