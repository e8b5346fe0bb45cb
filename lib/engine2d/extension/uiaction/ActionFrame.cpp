/*
 * Holds what every kind of UI key frame shares (kind, frame index, tween type and easing
 * parameters) and wraps an interval action in the ease its tween type selects. The base supplies
 * no action itself; a kind overrides getAction and can pass its result through getEasingAction.
 * Tween type -1 takes a curve built from the easing parameters, types 1 to 30 go through a table
 * of ease makers, and other types leave the action linear.
 */
#include "extension/uiaction/ActionFrame.h"

#include "core/actions/SGEaseBounce.h"
#include "core/actions/SGEaseElastic.h"
#include "core/actions/back_eases.h"
#include "core/actions/exponential_eases.h"
#include "core/actions/sine_eases.h"
#include "core/log/SGLog.h"
#include "extension/uiaction/SGEaseBezierAction.h"
#include "extension/uiaction/studio_eases.h"

#include <cstddef>

namespace engine2d::extension
{

namespace
{

constexpr int kCustomBezier = -1;
constexpr std::size_t kBezierParameterCount = 4;

// Tween types 1 to 30 in order: in, out and in-out of each curve family. Type 11 has no
// quartic out-ease and eases as quadratic out, like type 5.
using EaseMaker = SGActionInterval* (*)(SGActionInterval*);
// Gives every ease class's create the one function signature that the table below can store.
template <typename Ease> SGActionInterval* makeEase(SGActionInterval* action)
{
    return Ease::create(action);
}

// Position is meaning here: type 4 reads entry 3, the quadratic in-ease. An entry inserted or
// removed in the middle would change the easing of every later type in existing UI files.
const EaseMaker kEaseMakers[] = {
    makeEase<SGEaseSineIn>,
    makeEase<SGEaseSineOut>,
    makeEase<SGEaseSineInOut>,
    makeEase<SGEaseQuadraticActionIn>,
    makeEase<SGEaseQuadraticActionOut>,
    makeEase<SGEaseQuadraticActionInOut>,
    makeEase<SGEaseCubicActionIn>,
    makeEase<SGEaseCubicActionOut>,
    makeEase<SGEaseCubicActionInOut>,
    makeEase<SGEaseQuarticActionIn>,
    makeEase<SGEaseQuadraticActionOut>,
    makeEase<SGEaseQuarticActionInOut>,
    makeEase<SGEaseQuinticActionIn>,
    makeEase<SGEaseQuinticActionOut>,
    makeEase<SGEaseQuinticActionInOut>,
    makeEase<SGEaseExponentialIn>,
    makeEase<SGEaseExponentialOut>,
    makeEase<SGEaseExponentialInOut>,
    makeEase<SGEaseCircleActionIn>,
    makeEase<SGEaseCircleActionOut>,
    makeEase<SGEaseCircleActionInOut>,
    makeEase<SGEaseElasticIn>,
    makeEase<SGEaseElasticOut>,
    makeEase<SGEaseElasticInOut>,
    makeEase<SGEaseBackIn>,
    makeEase<SGEaseBackOut>,
    makeEase<SGEaseBackInOut>,
    makeEase<SGEaseBounceIn>,
    makeEase<SGEaseBounceOut>,
    makeEase<SGEaseBounceInOut>,
};

constexpr int kEaseMakerCount = static_cast<int>(sizeof(kEaseMakers) / sizeof(kEaseMakers[0]));

} // namespace

ActionFrame::ActionFrame() : ActionFrame(kKeyframeMax)
{
}

// The kind is fixed at construction, and ActionNode::addFrame later uses it as the index of the
// list to append to.
ActionFrame::ActionFrame(FrameType type) : m_frameType(type)
{
}

SGActionInterval* ActionFrame::getAction(float)
{
    SGLogError("Need a definition of <getAction> for ActionFrame");
    return nullptr;
}

// Forwards to the virtual one-argument form, so a kind whose action does not depend on the source
// frame overrides only that one.
SGActionInterval* ActionFrame::getAction(float duration, ActionFrame*)
{
    return getAction(duration);
}

void ActionFrame::setEasingParameter(const std::vector<float>& parameters)
{
    m_easingParameters = parameters;
}

SGActionInterval* ActionFrame::getEasingAction(SGActionInterval* action)
{
    if (action == nullptr)
    {
        return nullptr;
    }
    // Tested before the range check, which would otherwise treat -1 as an unknown type and return
    // the action uneased.
    if (m_tweenType == kCustomBezier)
    {
        // A curve needs all four control values; with fewer the segment runs linearly.
        if (m_easingParameters.size() < kBezierParameterCount)
        {
            return action;
        }
        SGEaseBezierAction* ease = SGEaseBezierAction::create(action);
        ease->setBezierParameters(m_easingParameters[0], m_easingParameters[1],
                                  m_easingParameters[2], m_easingParameters[3]);
        return ease;
    }
    // Keeps the table index in bounds: type 1 reads entry 0 and type 30 entry 29.
    if (m_tweenType < 1 || m_tweenType > kEaseMakerCount)
    {
        return action;
    }
    return kEaseMakers[m_tweenType - 1](action);
}

int ActionFrame::getFrameType() const
{
    return m_frameType;
}

void ActionFrame::setFrameIndex(int index)
{
    m_frameIndex = index;
}

int ActionFrame::getFrameIndex() const
{
    return m_frameIndex;
}

void ActionFrame::setEasingType(int tweenType)
{
    m_tweenType = tweenType;
}

int ActionFrame::getEasingType() const
{
    return m_tweenType;
}

const std::vector<float>& ActionFrame::getEasingParameter() const
{
    return m_easingParameters;
}

} // namespace engine2d::extension
