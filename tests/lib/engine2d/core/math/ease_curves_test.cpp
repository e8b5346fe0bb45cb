/*
 * Checks the easing curves, which map a time from 0 to 1 to a progress value. One table samples
 * each curve at five times through a common function pointer type, with small wrappers fixing the
 * extra parameter of the elastic and rate curves. Further tests cover what the table's tolerance
 * would hide: exact end values, the choice of bounce hop at a threshold, and how far the back
 * curves leave the range 0 to 1.
 */
#include "core/math/ease_curves.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine2d;

namespace
{

// The table stores plain functions of t, so the period has to be bound in a named function.
float elasticInDefault(float t)
{
    return easeElasticIn(t, 0.3f);
}

float elasticOutDefault(float t)
{
    return easeElasticOut(t, 0.3f);
}

float elasticInOutDefault(float t)
{
    return easeElasticInOut(t, 0.3f);
}

float rateInTwo(float t)
{
    return easeRateIn(t, 2.0f);
}

// The out form raises t to 1/rate: with rate 2, 0.25 gives its square root 0.5, while the in form
// gives 0.25 squared, 0.0625.
float rateOutTwo(float t)
{
    return easeRateOut(t, 2.0f);
}

// The first half is half the in curve at double speed: at 0.25 that is 0.5 * 0.5^3 = 0.0625.
float rateInOutThree(float t)
{
    return easeRateInOut(t, 3.0f);
}

} // namespace

TEST(EaseCurves, EachCurveAtFixedSamplePoints)
{
    struct Case
    {
        const char* name;
        float (*curve)(float);
        float at[5]; // t = 0, 0.25, 0.5, 0.75, 1
    };
    // Many rows can be checked against each other. An out curve is usually the in curve mirrored,
    // as in QuadOut(0.25) = 1 - QuadIn(0.75) = 0.4375, and QuadInOut(0.25) is half of QuadIn(0.5).
    // The expo rows break the mirror: ExpoIn(0.5) is 2^-5 - 0.001 = 0.03025, whereas ExpoOut(0.5)
    // is 1 - 2^-5 = 0.96875.
    const Case cases[] = {
        {"Linear", easeLinear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {"SineIn", easeSineIn, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
        {"SineOut", easeSineOut, {0.0f, 0.3826834f, 0.7071068f, 0.9238796f, 1.0f}},
        {"SineInOut", easeSineInOut, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
        {"QuadIn", easeQuadIn, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
        {"QuadOut", easeQuadOut, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
        {"QuadInOut", easeQuadInOut, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
        {"CubicIn", easeCubicIn, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
        {"CubicOut", easeCubicOut, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
        {"CubicInOut", easeCubicInOut, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
        {"QuartIn", easeQuartIn, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
        {"QuartOut", easeQuartOut, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
        {"QuartInOut", easeQuartInOut, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
        {"QuintIn", easeQuintIn, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
        {"QuintOut", easeQuintOut, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
        {"QuintInOut", easeQuintInOut, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
        {"ExpoIn", easeExpoIn, {0.0f, 0.004524272f, 0.03025f, 0.1757767f, 0.999f}},
        {"ExpoOut", easeExpoOut, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
        {"ExpoInOut", easeExpoInOut, {0.00048828125f, 0.015625f, 0.5f, 0.984375f, 0.99951172f}},
        {"CircIn", easeCircIn, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
        {"CircOut", easeCircOut, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
        {"CircInOut", easeCircInOut, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
        {"BackIn", easeBackIn, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
        {"BackOut", easeBackOut, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.0f}},
        {"BackInOut", easeBackInOut, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
        {"BounceIn", easeBounceIn, {0.0f, 0.02734377f, 0.234375f, 0.5273438f, 1.0f}},
        {"BounceOut", easeBounceOut, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
        {"BounceInOut", easeBounceInOut, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
        {"ElasticIn 0.3", elasticInDefault, {0.0f, -0.005524272f, -0.015625f, 0.08838836f, 1.0f}},
        {"ElasticOut 0.3", elasticOutDefault, {0.0f, 0.9116116f, 1.015625f, 1.005524f, 1.0f}},
        {"ElasticInOut 0.3", elasticInOutDefault, {0.0f, -0.007812498f, 0.5f, 1.007812f, 1.0f}},
        {"RateIn 2", rateInTwo, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
        {"RateOut 2", rateOutTwo, {0.0f, 0.5f, 0.70710677f, 0.8660254f, 1.0f}},
        {"RateInOut 3", rateInOutThree, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    };
    // Must stay in the same order as the columns of Case::at.
    const float samples[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const Case& c : cases)
    {
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(testing::Message() << c.name << " at " << samples[i]);
            // The expected values are rounded to about seven digits, so exact equality would fail.
            EXPECT_NEAR(c.curve(samples[i]), c.at[i], 2e-6f);
        }
    }
}

TEST(EaseCurves, EndpointsThatMustBeExact)
{
    // Without a special case for 0 the formula would give 2^-10 - 0.001, about -0.00002, and a
    // tween would start slightly off its origin.
    EXPECT_EQ(easeExpoIn(0.0f), 0.0f);
    EXPECT_EQ(easeExpoIn(1.0f), 0.999f); // never quite 1
    EXPECT_EQ(easeExpoOut(0.0f), 0.0f);
    EXPECT_EQ(easeExpoOut(1.0f), 1.0f);
    // The in-out form has no such special case, so it starts and ends 2^-11 away from 0 and 1.
    EXPECT_EQ(easeExpoInOut(0.0f), 0.00048828125f); // 2^-11
    EXPECT_EQ(easeExpoInOut(1.0f), 1.0f - 0.00048828125f);
    // The end values must hold whatever the period is.
    for (float period : {0.3f, 0.45f, 1.0f})
    {
        SCOPED_TRACE(period);
        EXPECT_EQ(easeElasticIn(0.0f, period), 0.0f);
        EXPECT_EQ(easeElasticIn(1.0f, period), 1.0f);
        EXPECT_EQ(easeElasticOut(0.0f, period), 0.0f);
        EXPECT_EQ(easeElasticOut(1.0f, period), 1.0f);
        EXPECT_EQ(easeElasticInOut(0.0f, period), 0.0f);
        EXPECT_EQ(easeElasticInOut(1.0f, period), 1.0f);
    }
    EXPECT_EQ(easeBounceOut(0.0f), 0.0f);
    EXPECT_EQ(easeBounceOut(1.0f), 1.0f);
}

TEST(EaseCurves, BounceThresholdsAreComparedInDouble)
{
    // This is the lowest point of the second hop, where the squared term vanishes and only the
    // offset 0.75 remains.
    EXPECT_NEAR(easeBounceTime(1.5f / 2.75f), 0.75f, 1e-6f);
    // The float nearest 2/2.75 lies above the double ratio, so it takes the third hop, whose
    // start rounds to just below 1 (the second hop would end on exactly 1).
    const float edge = 2.0f / 2.75f;
    // Guards the premise of the next check: were the float below the ratio, the second hop would
    // be taken and the expected value would be wrong.
    ASSERT_GE(static_cast<double>(edge), 2.0 / 2.75);
    EXPECT_EQ(easeBounceTime(edge), 0.99999994f);
}

TEST(EaseCurves, BackDipsAndOvershoots)
{
    float lowest = 1.0f;
    float lowestAt = 0.0f;
    float highestOut = 0.0f;
    // Deriving t from an integer avoids accumulated rounding, so the scan includes exactly 0 and
    // 1.
    for (int i = 0; i <= 100; ++i)
    {
        const float t = i / 100.0f;
        if (easeBackIn(t) < lowest)
        {
            lowest = easeBackIn(t);
            lowestAt = t;
        }
        highestOut = std::max(highestOut, easeBackOut(t));
    }
    EXPECT_LT(lowest, 0.0f);
    // The tolerance is just over one scan step of 0.01, so the minimum may be found at 0.41, 0.42
    // or 0.43.
    EXPECT_NEAR(lowestAt, 0.42f, 0.011f);
    EXPECT_GT(highestOut, 1.0f);
}
