#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d::extension
{

// Easing types of keyframes: how the action from one keyframe to the next is timed.
enum class KeyframeEasing : int
{
    kInstant = 0,
    kLinear = 1,
    kIn = 2,
    kOut = 3,
    kInOut = 4,
    kElasticIn = 5,
    kElasticOut = 6,
    kElasticInOut = 7,
    kBounceIn = 8,
    kBounceOut = 9,
    kBounceInOut = 10,
    kBackIn = 11,
    kBackOut = 12,
    kBackInOut = 13,
};

// The action to run between two keyframes: a new autoreleased ease around `action` by the
// easing type (the parameter is the rate of types 2 to 4 and the period of 5 to 7, where 0
// means the usual 0.3), or `action` itself for linear easing and for sequences (a delay
// followed by a visibility or frame change, which is never eased). An unknown type logs and
// runs linearly. Null for a null action.
SGActionInterval* wrapKeyframeEasing(SGActionInterval* action, int easingType,
                                     float easingParameter);

} // namespace engine2d::extension
