/*
 * Computes easing curves as stateless functions of progress t, some with a period or rate as well.
 * The in-out forms double t and handle each half with its own branch, arranged so that the halves
 * meet at or very near 0.5. The bounce curves all derive from easeBounceTime by flipping or
 * halving it. Constants and the order of operations decide the exact float results, so an
 * algebraically equal rewrite can still change the output.
 */
#include "core/math/ease_curves.h"

#include <cmath>

namespace engine2d
{

namespace
{

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = kPi * 2.0f;

constexpr float kBackOvershoot = 1.70158f;
// Must stay kBackOvershoot + 1, so that the back curves reach exactly their end points up to
// rounding.
constexpr float kBackOvershootPlusOne = 2.70158f;
constexpr float kBackInOutOvershoot = 2.5949094f; // 1.70158 × 1.525
// Likewise kBackInOutOvershoot + 1, which makes both halves meet at 0.5.
constexpr float kBackInOutOvershootPlusOne = 3.5949094f;

} // namespace

float easeLinear(float t)
{
    return t;
}

float easeSineIn(float t)
{
    return 1.0f - std::cos(t * kHalfPi);
}

float easeSineOut(float t)
{
    return std::sin(t * kHalfPi);
}

float easeSineInOut(float t)
{
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float easeQuadIn(float t)
{
    return t * t;
}

float easeQuadOut(float t)
{
    return -t * (t - 2.0f);
}

float easeQuadInOut(float t)
{
    const float u = t * 2.0f;
    if (u < 1.0f)
    {
        return 0.5f * u * u;
    }
    const float w = u - 1.0f;
    // The second half mirrors the first: t = 0.25 gives 0.125, and t = 0.75 has w = 0.5 and gives
    // 0.875.
    return -0.5f * (w * (w - 2.0f) - 1.0f);
}

float easeCubicIn(float t)
{
    return t * t * t;
}

float easeCubicOut(float t)
{
    const float w = t - 1.0f;
    return w * w * w + 1.0f;
}

float easeCubicInOut(float t)
{
    const float u = t * 2.0f;
    if (u < 1.0f)
    {
        return 0.5f * u * u * u;
    }
    // v runs from -1 to 0 over the second half, so at t = 0.75 it is -0.5 and the result is 0.5 *
    // (-0.125 + 2) = 0.9375.
    const float v = u - 2.0f;
    return 0.5f * (v * v * v + 2.0f);
}

float easeQuartIn(float t)
{
    return t * t * t * t;
}

float easeQuartOut(float t)
{
    const float w = t - 1.0f;
    // An even power loses the sign of w, so the curve is negated here, unlike the cubic and
    // quintic out forms.
    return -(w * w * w * w - 1.0f);
}

float easeQuartInOut(float t)
{
    const float u = t * 2.0f;
    if (u < 1.0f)
    {
        return 0.5f * u * u * u * u;
    }
    const float v = u - 2.0f;
    return -0.5f * (v * v * v * v - 2.0f);
}

float easeQuintIn(float t)
{
    return t * t * t * t * t;
}

float easeQuintOut(float t)
{
    const float w = t - 1.0f;
    return w * w * w * w * w + 1.0f;
}

float easeQuintInOut(float t)
{
    const float u = t * 2.0f;
    if (u < 1.0f)
    {
        return 0.5f * u * u * u * u * u;
    }
    const float v = u - 2.0f;
    return 0.5f * (v * v * v * v * v + 2.0f);
}

float easeExpoIn(float t)
{
    // Without the test, t = 0 would give 2^-10 - 0.001, slightly below 0, instead of an exact 0.
    return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)) - 0.001f;
}

float easeExpoOut(float t)
{
    // Without the test, t = 1 would stop at 1 - 2^-10.
    return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}

float easeExpoInOut(float t)
{
    const float u = t * 2.0f;
    if (u < 1.0f)
    {
        return 0.5f * std::exp2(10.0f * (u - 1.0f));
    }
    // At t = 0.5 the exponent is 0, so this half starts at 0.5 * (2 - 1) = 0.5, where the first
    // half ends.
    return 0.5f * (2.0f - std::exp2(-10.0f * (u - 1.0f)));
}

// The in forms take their square roots in double precision, the out form in float.
float easeCircIn(float t)
{
    // Beyond t = 1 or below -1 this turns negative and the square root gives NaN.
    const float inside = 1.0f - t * t;
    return static_cast<float>(1.0 - std::sqrt(static_cast<double>(inside)));
}

float easeCircOut(float t)
{
    const float w = t - 1.0f;
    return std::sqrt(1.0f - w * w);
}

float easeCircInOut(float t)
{
    const float u = t * 2.0f;
    if (u < 1.0f)
    {
        const float inside = 1.0f - u * u;
        return static_cast<float>(-0.5 * (std::sqrt(static_cast<double>(inside)) - 1.0));
    }
    const float v = u - 2.0f;
    const float inside = 1.0f - v * v;
    return static_cast<float>(0.5 * (std::sqrt(static_cast<double>(inside)) + 1.0));
}

float easeElasticIn(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
    {
        return t;
    }
    // A quarter period of phase shift puts the sine at -1 when w is 0, so the curve arrives at 1
    // as t nears 1.
    const float s = period / 4.0f;
    const float w = t - 1.0f;
    return -std::exp2(10.0f * w) * std::sin((w - s) * kTwoPi / period);
}

float easeElasticOut(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
    {
        return t;
    }
    const float s = period / 4.0f;
    // Near t = 0 the sine is close to -1 and cancels the added 1; the decaying power then shrinks
    // the swings around 1.
    return std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float easeElasticInOut(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
    {
        return t;
    }
    const float s = period / 4.0f;
    const float u = t * 2.0f - 1.0f;
    if (u < 0.0f)
    {
        return -0.5f * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / period);
    }
    // At t = 0.5, u is 0 and the sine is -1, so both branches give 0.5.
    return std::exp2(-10.0f * u) * std::sin((u - s) * kTwoPi / period) * 0.5f + 1.0f;
}

float easeBackIn(float t)
{
    // The bracket is negative until t reaches 1.70158 / 2.70158, about 0.63, which is what pulls
    // the curve below 0.
    return t * t * (kBackOvershootPlusOne * t - kBackOvershoot);
}

float easeBackOut(float t)
{
    const float u = t - 1.0f;
    return u * u * (kBackOvershootPlusOne * u + kBackOvershoot) + 1.0f;
}

float easeBackInOut(float t)
{
    const float u = t * 2.0f;
    if (u < 1.0f)
    {
        return u * u * (kBackInOutOvershootPlusOne * u - kBackInOutOvershoot) / 2.0f;
    }
    const float v = u - 2.0f;
    return v * v * (kBackInOutOvershootPlusOne * v + kBackInOutOvershoot) / 2.0f + 1.0f;
}

float easeBounceTime(float t)
{
    // The thresholds are the exact ratios in double: the float nearest 1/2.75 is not below it.
    const double wide = t;
    if (wide < 1.0 / 2.75)
    {
        // 7.5625 is 2.75 squared, so this first arc reaches 1 at t = 1 / 2.75.
        return 7.5625f * t * t;
    }
    if (wide < 2.0 / 2.75)
    {
        // Each later arc subtracts the middle of its interval, so u is 0 at its lowest point; here
        // that is 0.75, and the arc is back at 1 at both ends.
        const float u = t - 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (wide < 2.5 / 2.75)
    {
        const float u = t - 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    const float u = t - 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

float easeBounceIn(float t)
{
    // Flipping both time and value turns the closing bounces into opening ones.
    return 1.0f - easeBounceTime(1.0f - t);
}

float easeBounceOut(float t)
{
    return easeBounceTime(t);
}

float easeBounceInOut(float t)
{
    if (t < 0.5f)
    {
        // The first half is the in form at double speed and half height; the second is the out
        // form treated the same way and raised by 0.5.
        return 0.5f * (1.0f - easeBounceTime(1.0f - t * 2.0f));
    }
    return 0.5f * easeBounceTime(t * 2.0f - 1.0f) + 0.5f;
}

float easeRateIn(float t, float rate)
{
    return std::pow(t, rate);
}

float easeRateOut(float t, float rate)
{
    // The inverse of easeRateIn for the same rate: with rate 2, 0.5 goes to 0.25 there and 0.25
    // back to 0.5 here. A rate of 0 divides by zero.
    return std::pow(t, 1.0f / rate);
}

float easeRateInOut(float t, float rate)
{
    const float u = t * 2.0f;
    if (u < 1.0f)
    {
        return 0.5f * std::pow(u, rate);
    }
    // Point mirror of the first half: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

} // namespace engine2d
