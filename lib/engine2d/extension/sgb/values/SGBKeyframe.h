#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

namespace engine2d::extension
{

// One keyframe of an animated property or of a callback or sound channel: a time, the easing
// toward the next keyframe and the value at this time (retained; its form depends on the
// property). A new keyframe has a null value, time 0, easing type 0 and parameter 0.
class SGBKeyframe : public SGObject
{
public:
    // A new autoreleased keyframe.
    static SGBKeyframe* create();

    SGObject* getValue() const;
    // Retains the new value before releasing the old one; null allowed.
    void setValue(SGObject* value);

    float getTime() const;
    void setTime(float seconds);

    int getEasingType() const;
    void setEasingType(int easingType);

    // The rate of easing types 2-4 or the period of types 5-7; unused by other types.
    float getEasingParameter() const;
    void setEasingParameter(float parameter);

private:
    SGBKeyframe() = default;

    Retained<SGObject> m_value;
    float m_time = 0.0f;
    int m_easingType = 0;
    float m_easingParameter = 0.0f;
};

} // namespace engine2d::extension
