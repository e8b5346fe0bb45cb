/*
 * Checks a clamp, rounding up to a power of two and a degree conversion, the first two against
 * tables of values. Results are compared for exact equality, so a change in float rounding also
 * fails.
 */
#include "core/math/scalar_math.h"

#include <gtest/gtest.h>

using engine2d::clampf;
using engine2d::nextPowerOfTwo;

TEST(ScalarMath, ClampfTakesTheBoundsInEitherOrder)
{
    struct Case
    {
        float value;
        float bound1;
        float bound2;
        float expected;
    };
    const Case cases[] = {
        {5.0f, 10.0f, 0.0f, 5.0f}, {-1.0f, 10.0f, 0.0f, 0.0f},  {11.0f, 0.0f, 10.0f, 10.0f},
        {0.0f, 0.0f, 10.0f, 0.0f}, {10.0f, 0.0f, 10.0f, 10.0f}, {3.0f, 2.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.bound1 << ".." << c.bound2);
        EXPECT_EQ(clampf(c.value, c.bound1, c.bound2), c.expected);
    }
}

TEST(ScalarMath, NextPowerOfTwo)
{
    struct Case
    {
        unsigned int value;
        unsigned int expected;
    };
    // Zero stays zero instead of becoming 1, exact powers map to themselves, and 0x7FFFFFFF still
    // fits by rounding up to the top bit.
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {3, 4},
        {4, 4},
        {5, 8},
        {1024, 1024},
        {1025, 2048},
        {0x7FFFFFFFu, 0x80000000u},
        {0x80000000u, 0x80000000u},
        {0x80000001u, 0}, // no 32-bit power of two above
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(nextPowerOfTwo(c.value), c.expected);
    }
}

TEST(ScalarMath, DegreesToRadiansUsesTheShortConstant)
{
    // Projections are built with exactly this rounding, not with π/180 in full.
    EXPECT_EQ(engine2d::degreesToRadians(180.0f), 180.0f * 0.017453f);
    // 180 times 0.017453 is 3.14154, about 0.00005 short of π, a gap that float resolves easily.
    EXPECT_NE(engine2d::degreesToRadians(180.0f), 3.14159265f);
}
