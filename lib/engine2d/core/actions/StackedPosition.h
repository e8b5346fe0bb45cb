#pragma once

#include "core/math/SGPoint.h"

namespace engine2d
{

class SGNode;

// The position of a moving action that stacks with other moves: each update first takes over
// whatever moved the node since the last update (other actions, code), then places the node
// at the start plus the action's own offset.
class StackedPosition
{
public:
    // The start and the last position written both become the node's position.
    void begin(const SGNode& node);

    // Places the node at the (shifted) start plus the offset.
    void place(SGNode& node, const SGPoint& offset);

    const SGPoint& getStart() const;

private:
    SGPoint m_start;
    SGPoint m_previous;
};

} // namespace engine2d
