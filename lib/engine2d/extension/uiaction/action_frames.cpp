/*
 * Turns keyframe values into timed engine actions. Each frame class passes its kind to the base
 * constructor, stores a target value, and on getAction builds the matching action for the given
 * duration, handing it to the base's getEasingAction before returning it. Rotation alone also
 * looks at the frame it comes from.
 */
#include "extension/uiaction/action_frames.h"

#include "core/actions/SGFadeTo.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGRotateBy.h"
#include "core/actions/SGRotateTo.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/SGTintTo.h"

#include <cstdint>

namespace engine2d::extension
{

ActionMoveFrame::ActionMoveFrame() : ActionFrame(kKeyframeMove)
{
}

SGActionInterval* ActionMoveFrame::getAction(float duration)
{
    return getEasingAction(SGMoveTo::create(duration, m_position));
}

void ActionMoveFrame::setPosition(const SGPoint& position)
{
    m_position = position;
}

const SGPoint& ActionMoveFrame::getPosition() const
{
    return m_position;
}

ActionScaleFrame::ActionScaleFrame() : ActionFrame(kKeyframeScale)
{
}

SGActionInterval* ActionScaleFrame::getAction(float duration)
{
    return getEasingAction(SGScaleTo::create(duration, m_scaleX, m_scaleY));
}

void ActionScaleFrame::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
}

float ActionScaleFrame::getScaleX() const
{
    return m_scaleX;
}

void ActionScaleFrame::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
}

float ActionScaleFrame::getScaleY() const
{
    return m_scaleY;
}

ActionRotationFrame::ActionRotationFrame() : ActionFrame(kKeyframeRotate)
{
}

SGActionInterval* ActionRotationFrame::getAction(float duration)
{
    return getEasingAction(SGRotateTo::create(duration, m_rotation));
}

SGActionInterval* ActionRotationFrame::getAction(float duration, ActionFrame* source)
{
    auto* from = dynamic_cast<ActionRotationFrame*>(source);
    // The cast gives null both for a null source and for a frame of another kind; either way the
    // absolute rotation is used.
    if (from == nullptr)
    {
        return getAction(duration);
    }
    // The signed difference keeps direction and full turns: from 350 to 10 degrees this turns by
    // -340, not by 20.
    return getEasingAction(SGRotateBy::create(duration, m_rotation - from->m_rotation));
}

void ActionRotationFrame::setRotation(float rotation)
{
    m_rotation = rotation;
}

float ActionRotationFrame::getRotation() const
{
    return m_rotation;
}

ActionFadeFrame::ActionFadeFrame() : ActionFrame(kKeyframeFade)
{
}

SGActionInterval* ActionFadeFrame::getAction(float duration)
{
    // Going through int drops the fraction first, then keeps the low eight bits: 127.9 becomes
    // 127, while 300 becomes 44. Converting an out-of-range float straight to uint8_t would be
    // undefined.
    const auto opacity = static_cast<uint8_t>(static_cast<int>(m_opacity));
    return getEasingAction(SGFadeTo::create(duration, opacity));
}

void ActionFadeFrame::setOpacity(int opacity)
{
    // No range check happens here; the value is narrowed only when getAction builds the fade.
    m_opacity = static_cast<float>(opacity);
}

float ActionFadeFrame::getOpacity() const
{
    return m_opacity;
}

ActionTintFrame::ActionTintFrame() : ActionFrame(kKeyframeTint)
{
}

SGActionInterval* ActionTintFrame::getAction(float duration)
{
    return getEasingAction(SGTintTo::create(duration, m_color.r, m_color.g, m_color.b));
}

void ActionTintFrame::setColor(const sgColor3B& color)
{
    m_color = color;
}

const sgColor3B& ActionTintFrame::getColor() const
{
    return m_color;
}

} // namespace engine2d::extension
