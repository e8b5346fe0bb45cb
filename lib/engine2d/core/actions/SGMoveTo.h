#pragma once

#include "core/actions/SGMoveBy.h"

namespace engine2d
{

// Moves its target to a position: at each start the delta becomes the distance from where
// the node is. Its reverse is a move by the opposite of the last start's delta.
class SGMoveTo : public SGMoveBy
{
public:
    // Autoreleased.
    static SGMoveTo* create(float duration, const SGPoint& position);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, const SGPoint& position);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;

private:
    SGPoint m_endPosition;
};

} // namespace engine2d
