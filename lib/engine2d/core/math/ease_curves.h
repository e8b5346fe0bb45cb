#pragma once

namespace engine2d
{

// Easing curves: each maps a linear progress t in [0, 1] to a re-timed progress. They are
// pure float functions with the engine's pinned constants (the ease actions and the armature
// tweens share them, and both depend on the exact float results). Most start at 0 and end at
// 1; the exceptions are noted. A value of t outside [0, 1] is computed by the same formula.

float easeLinear(float t);

float easeSineIn(float t);
float easeSineOut(float t);
float easeSineInOut(float t);

float easeQuadIn(float t);
float easeQuadOut(float t);
float easeQuadInOut(float t);

float easeCubicIn(float t);
float easeCubicOut(float t);
float easeCubicInOut(float t);

float easeQuartIn(float t);
float easeQuartOut(float t);
float easeQuartInOut(float t);

float easeQuintIn(float t);
float easeQuintOut(float t);
float easeQuintInOut(float t);

// Exponential in ends at 0.999; in-out starts at 2^-11 and ends at 1 - 2^-11.
float easeExpoIn(float t);
float easeExpoOut(float t);
float easeExpoInOut(float t);

float easeCircIn(float t);
float easeCircOut(float t);
float easeCircInOut(float t);

// The period must be above 0 (a period of 0 divides by zero); callers substitute their
// default for it. All three give exactly t at t = 0 and t = 1.
float easeElasticIn(float t, float period);
float easeElasticOut(float t, float period);
float easeElasticInOut(float t, float period);

// Back in dips below 0, back out overshoots 1 before settling.
float easeBackIn(float t);
float easeBackOut(float t);
float easeBackInOut(float t);

// The bouncing arc itself, rising from 0 to 1 in four hops; the thresholds are compared in
// double precision.
float easeBounceTime(float t);
float easeBounceIn(float t);
float easeBounceOut(float t);
float easeBounceInOut(float t);

// Power curves with a free exponent: in is t^rate, out is t^(1/rate).
float easeRateIn(float t, float rate);
float easeRateOut(float t, float rate);
float easeRateInOut(float t, float rate);

} // namespace engine2d
