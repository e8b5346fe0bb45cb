/*
 * Checks free functions on points: where two lines or segments meet, angles between vectors,
 * clamping and component products. The line test reports its result as fractions along both lines,
 * and the segment cases below follow from whether those fractions lie within 0 to 1.
 */
#include "core/math/point_math.h"

#include "lib/engine2d/core/math/math_expect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;

TEST(PointMath, LineIntersection)
{
    struct Case
    {
        const char* name;
        SGPoint a, b, c, d;
        bool meets;
        // s is the fraction of the way from A to B and t from C to D. In the second case s = 2
        // gives (2, 0), as does t = 0.5 from (2, -1) to (2, 1).
        float s;
        float t;
    };
    // s and t start at 7 and 8, so cases that return at once show them untouched.
    const Case cases[] = {
        {"crossing diagonals", {0, 0}, {1, 1}, {0, 1}, {1, 0}, true, 0.5f, 0.5f},
        {"crossing beyond the segments", {0, 0}, {1, 0}, {2, -1}, {2, 1}, true, 2.0f, 0.5f},
        {"parallel, apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, -1.0f, -1.0f},
        {"the same line", {0, 0}, {1, 0}, {0, 0}, {1, 0}, true, 0.0f, 0.0f},
        {"on one line, shifted", {0, 0}, {1, 0}, {3, 0}, {5, 0}, true, 0.0f, 0.0f},
        {"A equals B", {1, 1}, {1, 1}, {0, 1}, {1, 0}, false, 7.0f, 8.0f},
        {"C equals D", {0, 0}, {1, 1}, {2, 2}, {2, 2}, false, 7.0f, 8.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float s = 7.0f;
        float t = 8.0f;
        EXPECT_EQ(sgpLineIntersect(c.a, c.b, c.c, c.d, &s, &t), c.meets);
        // Parallel lines set both values to -1, lines that coincide set both to 0, and a line
        // without length leaves them untouched.
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(t, c.t);
    }
}

TEST(PointMath, SegmentIntersectionAndMeetingPoint)
{
    const SGPoint origin(0, 0);
    // The lines meet at s = 2, beyond B, so the segments do not.
    EXPECT_FALSE(sgpSegmentIntersect(origin, {1, 0}, {2, -1}, {2, 1}));
    EXPECT_TRUE(sgpSegmentIntersect(origin, {1, 0}, {1, -1}, {1, 1})); // touching at B
    EXPECT_TRUE(sgpSegmentIntersect(origin, {4, 4}, {0, 4}, {4, 0}));

    expectPointNear(sgpIntersectPoint(origin, {4, 4}, {0, 4}, {4, 0}), 2.0f, 2.0f, 0.0f);
    // The meeting point is taken on the endless lines, so it exists even where the segment test
    // says no.
    expectPointNear(sgpIntersectPoint(origin, {1, 0}, {2, -1}, {2, 1}), 2.0f, 0.0f, 0.0f);
    // Parallel lines yield (0, 0), which looks the same as a real meeting at the origin.
    expectPointNear(sgpIntersectPoint({5, 5}, {6, 5}, {5, 6}, {6, 6}), 0.0f, 0.0f, 0.0f);
}

TEST(PointMath, AnglesBetweenVectors)
{
    // Normalised, (1, 4) has a dot product with itself just above 1, where acos alone is NaN.
    EXPECT_EQ(sgpAngle({1, 4}, {1, 4}), 0.0f);
    // Lengths must not matter: (2, 8) is (1, 4) doubled.
    EXPECT_EQ(sgpAngle({2, 8}, {1, 4}), 0.0f);
    EXPECT_NEAR(sgpAngle({1, 4}, {-1, -4}), 3.14159265f, 1e-6f);
    EXPECT_NEAR(sgpAngle({0, 3}, {2, 0}), 3.14159265f / 2.0f, 1e-6f);
    // The unsigned angle for this pair is +pi/2; the sign shows that the turn goes from +y back to
    // +x.
    EXPECT_NEAR(sgpAngleSigned({0, 3}, {2, 0}), -3.14159265f / 2.0f, 1e-6f);
    EXPECT_EQ(sgpAngleSigned({1, 4}, {1, 4}), 0.0f);
}

TEST(PointMath, ClampAndComponentProducts)
{
    // The x bounds arrive as 10 and 0 and are put in order first, so -3 is raised to 0.
    expectPointNear(sgpClamp({-3, 12}, {10, 0}, {0, 10}), 0.0f, 10.0f, 0.0f);
    expectPointNear(sgpClamp({4, 5}, {10, 10}, {0, 0}), 4.0f, 5.0f, 0.0f);
    expectPointNear(sgpCompMult({2, -3}, {4, 5}), 8.0f, -15.0f, 0.0f);
    expectPointNear(sgpFromSize(SGSize(6, 7)), 6.0f, 7.0f, 0.0f);
    expectPointNear(sgpNormalize({0, 0}), 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(sgpDistance({1, 1}, {4, 5}), 5.0f);
}
