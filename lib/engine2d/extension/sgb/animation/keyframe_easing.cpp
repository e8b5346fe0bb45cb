/*
 * Maps a keyframe's easing number to an ease action built around the one that changes the
 * property. The number arrives as a plain int, so each enumerator needs its case in the switch; a
 * number without one falls out to the fallback, which returns the action uneased.
 */
#include "extension/sgb/animation/keyframe_easing.h"

#include "core/actions/SGEaseBounce.h"
#include "core/actions/SGEaseElastic.h"
#include "core/actions/SGEaseRateAction.h"
#include "core/actions/SGSequence.h"
#include "core/actions/back_eases.h"
#include "core/log/SGLog.h"
#include "extension/sgb/animation/SGBEaseInstant.h"

namespace engine2d::extension
{

namespace
{

// An exact zero is replaced; other parameters, negative ones included, pass through unchanged.
float elasticPeriod(float parameter)
{
    // The elastic curves divide by the period.
    return parameter == 0.0f ? kSGEaseElasticDefaultPeriod : parameter;
}

} // namespace

SGActionInterval* wrapKeyframeEasing(SGActionInterval* action, int easingType,
                                     float easingParameter)
{
    // Easing a sequence would bend its delay: with type 0 the progress jumps to 1, and the change
    // at its end would come at once.
    if (action == nullptr || dynamic_cast<SGSequence*>(action) != nullptr)
    {
        return action;
    }
    switch (static_cast<KeyframeEasing>(easingType))
    {
    case KeyframeEasing::kInstant:
        return SGBEaseInstant::create(action);
    case KeyframeEasing::kLinear:
        return action;
    case KeyframeEasing::kIn:
        return SGEaseIn::create(action, easingParameter);
    case KeyframeEasing::kOut:
        return SGEaseOut::create(action, easingParameter);
    case KeyframeEasing::kInOut:
        return SGEaseInOut::create(action, easingParameter);
    case KeyframeEasing::kElasticIn:
        return SGEaseElasticIn::create(action, elasticPeriod(easingParameter));
    case KeyframeEasing::kElasticOut:
        return SGEaseElasticOut::create(action, elasticPeriod(easingParameter));
    case KeyframeEasing::kElasticInOut:
        return SGEaseElasticInOut::create(action, elasticPeriod(easingParameter));
    case KeyframeEasing::kBounceIn:
        return SGEaseBounceIn::create(action);
    case KeyframeEasing::kBounceOut:
        return SGEaseBounceOut::create(action);
    case KeyframeEasing::kBounceInOut:
        return SGEaseBounceInOut::create(action);
    case KeyframeEasing::kBackIn:
        return SGEaseBackIn::create(action);
    case KeyframeEasing::kBackOut:
        return SGEaseBackOut::create(action);
    case KeyframeEasing::kBackInOut:
        return SGEaseBackInOut::create(action);
    }
    // The cast from int accepts any number, so a value such as 14 matches no case and gets here.
    SGLogError("SGBReader: Unkown easing type %d", easingType);
    return action;
}

} // namespace engine2d::extension
