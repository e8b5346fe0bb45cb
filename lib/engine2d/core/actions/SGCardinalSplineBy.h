#pragma once

#include "core/actions/SGCardinalSplineTo.h"

namespace engine2d
{

// A cardinal spline whose control points are offsets from the target's position at the start
// (the first point is normally (0, 0)).
class SGCardinalSplineBy : public SGCardinalSplineTo
{
public:
    SGCardinalSplineBy();

    // Autoreleased; null (logged) when the array is null or holds fewer than two points.
    static SGCardinalSplineBy* create(float duration, SGPointArray* points, float tension);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    // The path backwards: a new by-spline from the end of this one to its start.
    SGActionInterval* reverse() override;
    void updatePosition(const SGPoint& position) override;

private:
    SGPoint m_startPosition;
};

} // namespace engine2d
