/*
 * Plain storage for one keyframe, with the value held through a Retained handle and the numbers
 * stored unchecked. Whoever fills it decides what object the value is; readers of it must know
 * that form.
 */
#include "extension/sgb/values/SGBKeyframe.h"

namespace engine2d::extension
{

SGBKeyframe* SGBKeyframe::create()
{
    auto* keyframe = new SGBKeyframe();
    // The pool releases the creator's reference later, so a caller that keeps the keyframe must
    // retain it.
    keyframe->autorelease();
    return keyframe;
}

SGObject* SGBKeyframe::getValue() const
{
    return m_value.get();
}

void SGBKeyframe::setValue(SGObject* value)
{
    m_value.reset(value);
}

float SGBKeyframe::getTime() const
{
    return m_time;
}

void SGBKeyframe::setTime(float seconds)
{
    m_time = seconds;
}

int SGBKeyframe::getEasingType() const
{
    return m_easingType;
}

void SGBKeyframe::setEasingType(int easingType)
{
    m_easingType = easingType;
}

float SGBKeyframe::getEasingParameter() const
{
    return m_easingParameter;
}

void SGBKeyframe::setEasingParameter(float parameter)
{
    m_easingParameter = parameter;
}

} // namespace engine2d::extension
