#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/actions/StackedPosition.h"

namespace engine2d
{

// Moves its target by a delta along a straight line. Moves stack: other moves made on the node
// meanwhile stay in effect.
class SGMoveBy : public SGActionInterval
{
public:
    // Autoreleased.
    static SGMoveBy* create(float duration, const SGPoint& delta);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, const SGPoint& delta);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

    // A move by the opposite delta.
    SGMoveBy* reverse() override;

protected:
    SGPoint m_delta;
    StackedPosition m_position;
};

} // namespace engine2d
