#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "sound/platform/SNFloatInterpolator.h"

namespace sound::platform
{

// Drives one float property of an audio object (the target, retained) from a start value to
// an end value along an interpolator; subclasses say which property and how to stop the
// target. Main thread.
class SNPropertyModifier : public engine2d::SGObject
{
public:
    SNPropertyModifier(engine2d::SGObject* target, int interpolationType, float startValue,
                       float endValue);

    // Below 1 sets the property to the interpolated value; at or past 1 sets the end value
    // and, when asked, stops the target.
    void modify(float t);

    float getStartValue() const;
    void setStartValue(float value);
    float getEndValue() const;
    void setEndValue(float value);
    int getInterpolationType() const;
    void setInterpolationType(int type);
    bool isStopTargetWhenComplete() const;
    void setStopTargetWhenComplete(bool stop);

protected:
    virtual void setTargetProperty(float value);
    virtual float getTargetProperty();
    virtual void stopTarget();

    engine2d::SGObject* getTarget() const
    {
        return m_target.get();
    }

private:
    engine2d::Retained<engine2d::SGObject> m_target;
    float m_startValue;
    float m_endValue;
    SNFloatInterpolator m_interpolator;
    bool m_stopTargetWhenComplete = false;
};

} // namespace sound::platform
