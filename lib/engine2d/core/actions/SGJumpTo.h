#pragma once

#include "core/actions/SGJumpBy.h"

namespace engine2d
{

// Jumps its target to a position: at each start the delta becomes the distance from where the
// node is. Its reverse is a jump by the opposite of the last start's delta.
class SGJumpTo : public SGJumpBy
{
public:
    // Autoreleased.
    static SGJumpTo* create(float duration, const SGPoint& position, float height,
                            unsigned int jumps);

    using SGActionInterval::initWithDuration;
    // The delta holds the end position until the first start.
    bool initWithDuration(float duration, const SGPoint& position, float height,
                          unsigned int jumps);

    // A jump-to with the same end position.
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;

private:
    SGPoint m_endPosition;
};

} // namespace engine2d
