/*
 * Bends a tween's linear progress by a numbered easing type. ease dispatches to the shared curve
 * functions and uses the parameters just for the custom Bézier and the elastic types, whose
 * helpers supply a fallback when the frame data brings none. Nothing is stored between calls.
 */
#include "extension/armature/SGTweenEasing.h"

#include "core/math/ease_curves.h"

namespace engine2d::extension
{

namespace
{

// Four control points, each an x and a y.
constexpr int kBezierParamCount = 8;
constexpr float kDefaultElasticPeriod = 0.3f;
constexpr float kDefaultElasticInOutPeriod = 0.45f;

// Only the y values of the four control points count: t is the curve parameter.
float customBezier(float t, const float* params, int paramCount)
{
    // With fewer values the reads up to params[7] would run past the array, so the progress passes
    // through unchanged.
    if (params == nullptr || paramCount < kBezierParamCount)
    {
        return t;
    }
    const float y0 = params[1];
    const float y1 = params[3];
    const float y2 = params[5];
    const float y3 = params[7];
    const float rest = 1.0f - t;
    // The cubic Bernstein sum, not clamped to 0..1. With y values 0, 0, 1, 1 and t = 0.25 it gives
    // 0 + 0 + 0.140625 + 0.015625 = 0.15625, a slow start.
    return y0 * rest * rest * rest + 3.0f * y1 * t * rest * rest + 3.0f * y2 * t * t * rest +
           y3 * t * t * t;
}

// A period of 0 would divide by zero.
float elasticPeriod(const float* params, int paramCount, float zeroPeriod)
{
    // zeroPeriod plays no part here: an in-out easing without parameters gets 0.3, and 0.45 just
    // when it is given an explicit 0.
    if (params == nullptr || paramCount < 1)
    {
        return kDefaultElasticPeriod;
    }
    return params[0] == 0.0f ? zeroPeriod : params[0];
}

} // namespace

float SGTweenEasing::ease(float t, int type, const float* params, int paramCount)
{
    switch (type)
    {
    case EASE_CUSTOM_BEZIER:
        return customBezier(t, params, paramCount);
    case EASE_LINEAR:
        return easeLinear(t);
    case EASE_SINE_IN:
        return easeSineIn(t);
    case EASE_SINE_OUT:
        return easeSineOut(t);
    case EASE_QUAD_IN:
        return easeQuadIn(t);
    case EASE_QUAD_OUT:
        return easeQuadOut(t);
    case EASE_QUAD_IN_OUT:
        return easeQuadInOut(t);
    case EASE_CUBIC_IN:
        return easeCubicIn(t);
    case EASE_CUBIC_OUT:
        return easeCubicOut(t);
    case EASE_CUBIC_IN_OUT:
        return easeCubicInOut(t);
    case EASE_QUART_IN:
        return easeQuartIn(t);
    case EASE_QUART_OUT:
        return easeQuartOut(t);
    case EASE_QUART_IN_OUT:
        return easeQuartInOut(t);
    case EASE_QUINT_IN:
        return easeQuintIn(t);
    case EASE_QUINT_OUT:
        return easeQuintOut(t);
    case EASE_QUINT_IN_OUT:
        return easeQuintInOut(t);
    case EASE_EXPO_IN:
        return easeExpoIn(t);
    case EASE_EXPO_OUT:
        return easeExpoOut(t);
    case EASE_EXPO_IN_OUT:
        return easeExpoInOut(t);
    case EASE_CIRC_IN:
        return easeCircIn(t);
    case EASE_CIRC_OUT:
        return easeCircOut(t);
    case EASE_CIRC_IN_OUT:
        return easeCircInOut(t);
    case EASE_ELASTIC_IN:
        return easeElasticIn(t, elasticPeriod(params, paramCount, kDefaultElasticPeriod));
    case EASE_ELASTIC_OUT:
        return easeElasticOut(t, elasticPeriod(params, paramCount, kDefaultElasticPeriod));
    case EASE_ELASTIC_IN_OUT:
        return easeElasticInOut(t, elasticPeriod(params, paramCount, kDefaultElasticInOutPeriod));
    case EASE_BACK_IN:
        return easeBackIn(t);
    case EASE_BACK_OUT:
        return easeBackOut(t);
    case EASE_BACK_IN_OUT:
        return easeBackInOut(t);
    case EASE_BOUNCE_IN:
        return easeBounceIn(t);
    case EASE_BOUNCE_OUT:
        return easeBounceOut(t);
    case EASE_BOUNCE_IN_OUT:
        return easeBounceInOut(t);
    // EASE_FROM_DATA would also end up here; SGArmatureAnimation::play swaps it for the movement's
    // own type before handing it to the tweens.
    case EASE_SINE_IN_OUT:
    default:
        return easeSineInOut(t);
    }
}

} // namespace engine2d::extension
