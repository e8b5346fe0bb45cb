/*
 * Pins the easing curves to values worked out from their formulas. The function under test takes a
 * time, a curve type and an optional parameter array with its length, and returns the eased value.
 * One table covers the curves without parameters; the later tests cover the Bezier and elastic
 * curves, which read parameters and need a fallback when these are missing or zero, and the back
 * curves, which leave the range 0 to 1.
 */
#include "extension/armature/SGTweenEasing.h"

#include <gtest/gtest.h>

#include <string>

using engine2d::extension::SGTweenEasing;
using namespace engine2d::extension;

TEST(SGTweenEasing, CurvesAtFixedPoints)
{
    struct Case
    {
        int type;
        float t;
        float expected;
    };
    // Quad in is t², so 0.5 gives 0.25. In-out curves squeeze the in curve into the first half and
    // mirror it in the second: quad at 0.25 is 0.5²/2 = 0.125, and at 0.75 it is 1 - 0.125 =
    // 0.875.
    const Case cases[] = {
        {EASE_LINEAR, 0.25f, 0.25f},
        {EASE_SINE_IN, 0.5f, 0.2928932f},
        {EASE_SINE_OUT, 0.5f, 0.7071068f},
        {EASE_SINE_IN_OUT, 0.25f, 0.1464466f},
        {EASE_QUAD_IN, 0.5f, 0.25f},
        {EASE_QUAD_OUT, 0.5f, 0.75f},
        {EASE_QUAD_IN_OUT, 0.25f, 0.125f},
        {EASE_QUAD_IN_OUT, 0.75f, 0.875f},
        {EASE_CUBIC_IN, 0.5f, 0.125f},
        {EASE_CUBIC_OUT, 0.5f, 0.875f},
        {EASE_CUBIC_IN_OUT, 0.25f, 0.0625f},
        {EASE_CUBIC_IN_OUT, 0.75f, 0.9375f},
        {EASE_QUART_IN, 0.5f, 0.0625f},
        {EASE_QUART_OUT, 0.5f, 0.9375f},
        {EASE_QUART_IN_OUT, 0.25f, 0.03125f},
        {EASE_QUINT_IN, 0.5f, 0.03125f},
        {EASE_QUINT_OUT, 0.5f, 0.96875f},
        {EASE_QUINT_IN_OUT, 0.75f, 0.984375f},
        {EASE_EXPO_IN, 0.0f, 0.0f},
        {EASE_EXPO_IN, 0.5f, 0.03025f},
        {EASE_EXPO_IN, 1.0f, 0.999f},
        {EASE_EXPO_OUT, 0.5f, 0.96875f},
        {EASE_EXPO_OUT, 1.0f, 1.0f},
        {EASE_EXPO_IN_OUT, 0.25f, 0.015625f},
        {EASE_CIRC_IN, 0.5f, 0.1339746f},
        {EASE_CIRC_OUT, 0.5f, 0.8660254f},
        {EASE_CIRC_IN_OUT, 0.25f, 0.0669873f},
        {EASE_ELASTIC_IN, 0.0f, 0.0f},
        {EASE_ELASTIC_IN, 0.75f, 0.0883883f},
        {EASE_ELASTIC_OUT, 0.25f, 0.9116117f},
        {EASE_ELASTIC_OUT, 1.0f, 1.0f},
        {EASE_BACK_IN, 0.5f, -0.0876975f},
        {EASE_BACK_OUT, 0.5f, 1.0876975f},
        {EASE_BACK_IN_OUT, 0.25f, -0.0996818f},
        {EASE_BOUNCE_IN, 0.5f, 0.234375f},
        {EASE_BOUNCE_OUT, 0.5f, 0.765625f},
        {EASE_BOUNCE_IN_OUT, 0.25f, 0.1171875f},
        {EASE_BOUNCE_IN_OUT, 0.75f, 0.8828125f},
        // Types outside -1..30 ease as sine in-out.
        {31, 0.25f, 0.1464466f},
        {-2, 0.25f, 0.1464466f},
        {EASE_FROM_DATA, 0.25f, 0.1464466f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " at " + std::to_string(c.t));
        EXPECT_NEAR(SGTweenEasing::ease(c.t, c.type, nullptr, 0), c.expected, 1e-6);
    }
    // The plain formulas miss the ends: 1 - 2^-10 is about 0.99902 and 2^-10 - 0.001 about
    // -0.00002. Both ends therefore have to be returned as exact values.
    EXPECT_EQ(SGTweenEasing::ease(1.0f, EASE_EXPO_OUT, nullptr, 0), 1.0f) << "exactly";
    EXPECT_EQ(SGTweenEasing::ease(0.0f, EASE_EXPO_IN, nullptr, 0), 0.0f) << "exactly";
}

TEST(SGTweenEasing, CustomBezierNeedsAllFourControlPoints)
{
    // Four x, y pairs, of which the y values 0, 0.1, 1, 1 decide the result, with the time used
    // directly as the curve parameter: at 0.5 that is 0.375·0.1 + 0.375·1 + 0.125·1 = 0.5375.
    const float points[] = {0.0f, 0.0f, 0.25f, 0.1f, 0.25f, 1.0f, 1.0f, 1.0f};
    EXPECT_NEAR(SGTweenEasing::ease(0.5f, EASE_CUSTOM_BEZIER, points, 8), 0.5375f, 1e-6);
    // Fewer than eight parameters, or none, ease linearly instead of reading past them.
    EXPECT_EQ(SGTweenEasing::ease(0.3f, EASE_CUSTOM_BEZIER, points, 4), 0.3f);
    EXPECT_EQ(SGTweenEasing::ease(0.3f, EASE_CUSTOM_BEZIER, nullptr, 0), 0.3f);
}

TEST(SGTweenEasing, ElasticPeriodsComeFromTheFirstParameter)
{
    const float zero = 0.0f;
    const float period = 0.3f;
    const float wide = 0.45f;
    // A period of 0 would divide by zero: in and out use 0.3, in-out 0.45.
    EXPECT_EQ(SGTweenEasing::ease(0.75f, EASE_ELASTIC_IN, &zero, 1),
              SGTweenEasing::ease(0.75f, EASE_ELASTIC_IN, &period, 1));
    EXPECT_EQ(SGTweenEasing::ease(0.25f, EASE_ELASTIC_OUT, &zero, 1),
              SGTweenEasing::ease(0.25f, EASE_ELASTIC_OUT, nullptr, 0));
    // In the second half the time becomes 2·0.75 - 1 = 0.5, and the value is 1 + 0.5·2^-5·sin((0.5
    // - 0.45/4)·2π/0.45), about 0.98803.
    EXPECT_NEAR(SGTweenEasing::ease(0.75f, EASE_ELASTIC_IN_OUT, &zero, 1), 0.9880306f, 1e-6);
    EXPECT_EQ(SGTweenEasing::ease(0.75f, EASE_ELASTIC_IN_OUT, &zero, 1),
              SGTweenEasing::ease(0.75f, EASE_ELASTIC_IN_OUT, &wide, 1));
    // Shows that a nonzero period is really used; if it were ignored, both sides would be equal.
    EXPECT_NE(SGTweenEasing::ease(0.25f, EASE_ELASTIC_OUT, &wide, 1),
              SGTweenEasing::ease(0.25f, EASE_ELASTIC_OUT, nullptr, 0));
}

TEST(SGTweenEasing, BackDipsAndOvershoots)
{
    // Back in is t²·(2.70158·t - 1.70158), which crosses zero at about 0.63, between the two times
    // tested here.
    EXPECT_LT(SGTweenEasing::ease(0.6f, EASE_BACK_IN, nullptr, 0), 0.0f);
    EXPECT_GT(SGTweenEasing::ease(0.65f, EASE_BACK_IN, nullptr, 0), 0.0f);
    // The out curve mirrors the in curve: 1 minus its value at 0.4, which is negative, gives about
    // 1.099.
    EXPECT_GT(SGTweenEasing::ease(0.6f, EASE_BACK_OUT, nullptr, 0), 1.0f);
}
