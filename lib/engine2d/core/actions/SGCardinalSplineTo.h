#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/Retained.h"
#include "core/base/SGPointArray.h"
#include "core/math/SGPoint.h"

namespace engine2d
{

// Moves its target along a cardinal spline through control points, which are absolute
// positions. Holds a reference on the point array; copies share the array. Moves that
// something else makes on the target while the spline runs shift the rest of the path.
class SGCardinalSplineTo : public SGActionInterval
{
public:
    SGCardinalSplineTo();
    ~SGCardinalSplineTo() override;

    // Autoreleased; null (logged) when the array is null or holds fewer than two points.
    static SGCardinalSplineTo* create(float duration, SGPointArray* points, float tension);

    using SGActionInterval::initWithDuration;
    // Retains the array and releases the one held before; false (logged, nothing changed)
    // for a null array or one with fewer than two points.
    bool initWithDuration(float duration, SGPointArray* points, float tension);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    // Does nothing while the array holds fewer than two points.
    void update(float time) override;
    SGActionInterval* reverse() override;

    // Places the target on a point of the path.
    virtual void updatePosition(const SGPoint& position);

    SGPointArray* getPoints() const;
    // Retains the new array and releases the previous one.
    void setPoints(SGPointArray* points);
    float getTension() const;

protected:
    // A new T initialised with these values, autoreleased; null when the initialisation fails.
    template <typename T>
    static T* createSpline(float duration, SGPointArray* points, float tension)
    {
        auto* action = new T();
        if (!action->initWithDuration(duration, points, tension))
        {
            action->release();
            return nullptr;
        }
        action->autorelease();
        return action;
    }

    void setPreviousPosition(const SGPoint& position);

private:
    Retained<SGPointArray> m_points;
    float m_segmentLength = 0.0f;
    float m_tension = 0.0f;
    SGPoint m_previousPosition;
    SGPoint m_accumulatedOffset;
};

} // namespace engine2d
