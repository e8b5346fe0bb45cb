/*
 * Checks the 2D point type as a vector: tolerant comparison, normalising, signed angles, rotation,
 * projection and conversion to and from a size. Inputs are mostly small whole numbers or 3-4-5
 * triangles, so many results can be compared with no tolerance.
 */
#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

#include "lib/engine2d/core/math/math_expect.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using engine2d::SGPoint;
using engine2d::SGSize;

namespace
{
const float kPi = 3.14159265f;
}

TEST(SGPoint, EqualsIsStrictAndFuzzyEqualsIncludesItsBounds)
{
    // Each coordinate may differ by less than FLT_EPSILON; a difference of exactly that much, in
    // either direction, already makes the points unequal.
    EXPECT_TRUE(SGPoint(0.0f, 0.0f).equals(SGPoint(1e-8f, -1e-8f)));
    EXPECT_FALSE(SGPoint(0.0f, 0.0f).equals(SGPoint(FLT_EPSILON, 0.0f)));
    EXPECT_FALSE(SGPoint(0.0f, 0.0f).equals(SGPoint(0.0f, -FLT_EPSILON)));

    struct Case
    {
        SGPoint other;
        float variance;
        bool expected;
    };
    const Case cases[] = {
        {{1.5f, 0.5f}, 0.5f, true}, // both bounds included
        {{1.5f, 1.0f}, 0.49f, false},
        {{1.0f, 1.0f}, 0.0f, true},
        {{1.0f + FLT_EPSILON, 1.0f}, 0.0f, false}, // variance 0 means exact
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.other.x << "," << c.other.y << " ~" << c.variance);
        EXPECT_EQ(SGPoint(1.0f, 1.0f).fuzzyEquals(c.other, c.variance), c.expected);
    }
}

TEST(SGPoint, NormalizeGivesUnitXForTheZeroVector)
{
    // The zero vector has no direction, and (1, 0) is returned in place of a division by zero.
    expectPointNear(SGPoint(0.0f, 0.0f).normalize(), 1.0f, 0.0f, 0.0f);
    expectPointNear(SGPoint(3.0f, -4.0f).normalize(), 0.6f, -0.8f);
}

TEST(SGPoint, SignedAngleBetweenVectors)
{
    struct Case
    {
        SGPoint from;
        SGPoint to;
        float angle;
    };
    // Angles run from the first vector to the second, positive from +x towards +y. Going from (0,
    // 2) to (3, 0) turns the other way, hence -pi/2.
    const Case cases[] = {
        {{1.0f, 0.0f}, {0.0f, 1.0f}, kPi / 2.0f},
        {{1.0f, 0.0f}, {-1.0f, 0.0f}, kPi},
        {{0.0f, 2.0f}, {3.0f, 0.0f}, -kPi / 2.0f},
        {{0.0f, 0.0f}, {0.0f, 5.0f}, kPi / 2.0f}, // the zero vector counts as (1, 0)
        {{1.0f, 0.0f}, {1.0f, 1e-8f}, 0.0f},      // below FLT_EPSILON
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
        EXPECT_NEAR(c.from.getAngle(c.to), c.angle, 1e-6f);
    }
    // The 1e-6 tolerance in the loop would also accept 1e-8, so this separate check proves that
    // tiny angles become exactly 0.
    EXPECT_EQ(SGPoint(1.0f, 0.0f).getAngle(SGPoint(1.0f, 1e-8f)), 0.0f);
}

TEST(SGPoint, RotationsAboutPivotsAndByVectors)
{
    // The offset from the pivot is (1, 0), which turns to (0, 1) and is added back to give (1, 2).
    expectPointNear(SGPoint(2.0f, 1.0f).rotateByAngle(SGPoint(1.0f, 1.0f), kPi / 2.0f), 1.0f, 2.0f);
    expectPointNear(SGPoint(3.0f, 4.0f).rotateByAngle(SGPoint(3.0f, 4.0f), 1.0f), 3.0f, 4.0f);

    // rotate multiplies like complex numbers; unrotate by a unit vector undoes it.
    const SGPoint unit = SGPoint::forAngle(0.7f);
    const SGPoint p(2.5f, -1.25f);
    expectPointNear(p.rotate(unit).unrotate(unit), p.x, p.y, 1e-6f);
    // As complex numbers, (2.5 - 1.25i) * i = 1.25 + 2.5i.
    expectPointNear(p.rotate(SGPoint(0.0f, 1.0f)), 1.25f, 2.5f, 0.0f);
}

TEST(SGPoint, ProjectionAndPerpendiculars)
{
    const SGPoint p(3.0f, 4.0f);
    expectPointNear(p.project(SGPoint(2.0f, 0.0f)), 3.0f, 0.0f, 0.0f);
    // The perpendicular of (3, 4) is (-4, 3): the dot product is -12 + 12 = 0 and the cross
    // product 9 + 16 = 25, the squared length. getRPerp points the opposite way.
    EXPECT_EQ(p.dot(p.getPerp()), 0.0f);
    EXPECT_EQ(p.cross(p.getPerp()), p.getLengthSq());
    EXPECT_EQ(p.cross(p.getRPerp()), -p.getLengthSq());
    EXPECT_EQ(p.getLength(), 5.0f);
    EXPECT_EQ(p.getDistance(SGPoint(0.0f, 8.0f)), 5.0f);
    expectPointNear(p.lerp(SGPoint(5.0f, 0.0f), 0.25f), 3.5f, 3.0f, 0.0f);
}

TEST(SGPoint, ConvertsFromAndToSize)
{
    const SGPoint p(SGSize(7.0f, 9.0f));
    expectPointNear(p, 7.0f, 9.0f, 0.0f);
    const SGSize s(SGPoint(2.0f, 3.0f));
    EXPECT_TRUE(s.equals(SGSize(2.0f, 3.0f)));
    EXPECT_TRUE((s * 2.0f).equals(SGSize(4.0f, 6.0f)));
    // Floats between 2 and 4 lie 2 * FLT_EPSILON apart, so this offset is two whole steps and is
    // not rounded away.
    EXPECT_FALSE(s.equals(SGSize(2.0f, 3.0f + 4.0f * FLT_EPSILON)));
}
