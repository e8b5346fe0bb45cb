#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d::extension
{

// Turns its target from the angle it has at the start to a destination angle (degrees) by
// the plain difference of the two: from 350 to 10 it turns back through 340 degrees. Unlike
// the engine's rotate-to it neither reduces the start angle nor takes the shorter way, so a
// keyframe track turns exactly as the document's values say. The derived classes pick the
// angle: both axes, the X axis or the Y axis.
class SGBAxisRotateTo : public SGActionInterval
{
public:
    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, float angle);
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

protected:
    virtual float readAngle(SGNode* target) const = 0;
    virtual void writeAngle(SGNode* target, float angle) const = 0;

    // The copy of a derived class: the copy target's object or a new T with the same duration
    // and destination.
    template <typename T> T* copyRotationInto(SGCopyTarget* target)
    {
        T* copy = copyObjectFor<T>(target);
        SGCopyTarget base(copy);
        SGActionInterval::copyInto(&base);
        copy->initWithDuration(getDuration(), m_destinationAngle);
        return copy;
    }

    // A new autoreleased T; null when the interval cannot be initialised.
    template <typename T> static T* createRotation(float duration, float angle)
    {
        auto* action = new T();
        if (!action->initWithDuration(duration, angle))
        {
            action->release();
            return nullptr;
        }
        action->autorelease();
        return action;
    }

private:
    float m_startAngle = 0.0f;
    float m_destinationAngle = 0.0f;
    float m_difference = 0.0f;
};

// Turns `getRotation` / `setRotation` (both axes).
class SGBRotateTo : public SGBAxisRotateTo
{
public:
    static SGBRotateTo* create(float duration, float angle);
    SGObject* copyInto(SGCopyTarget* target) override;

protected:
    float readAngle(SGNode* target) const override;
    void writeAngle(SGNode* target, float angle) const override;
};

// Turns the X axis alone.
class SGBRotateXTo : public SGBAxisRotateTo
{
public:
    static SGBRotateXTo* create(float duration, float angle);
    SGObject* copyInto(SGCopyTarget* target) override;

protected:
    float readAngle(SGNode* target) const override;
    void writeAngle(SGNode* target, float angle) const override;
};

// Turns the Y axis alone.
class SGBRotateYTo : public SGBAxisRotateTo
{
public:
    static SGBRotateYTo* create(float duration, float angle);
    SGObject* copyInto(SGCopyTarget* target) override;

protected:
    float readAngle(SGNode* target) const override;
    void writeAngle(SGNode* target, float angle) const override;
};

} // namespace engine2d::extension
