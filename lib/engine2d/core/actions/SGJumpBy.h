#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/actions/StackedPosition.h"

namespace engine2d
{

// Moves its target by a delta in a number of parabolic jumps of the given height. Jumps stack
// with other moves, as move-by does.
class SGJumpBy : public SGActionInterval
{
public:
    // Autoreleased.
    static SGJumpBy* create(float duration, const SGPoint& delta, float height, unsigned int jumps);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, const SGPoint& delta, float height, unsigned int jumps);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

    // Jumps back by the opposite delta, with the same height and number of jumps.
    SGJumpBy* reverse() override;

protected:
    SGPoint m_delta;
    float m_height = 0.0f;
    unsigned int m_jumps = 0;
    StackedPosition m_position;
};

} // namespace engine2d
