/*
 * Keeps a start position that follows moves made by others; begin must run before the first place,
 * which compares the node with the position last recorded.
 */
#include "core/actions/StackedPosition.h"

#include "core/node/SGNode.h"

namespace engine2d
{

void StackedPosition::begin(const SGNode& node)
{
    m_start = node.getPosition();
    m_previous = m_start;
}

void StackedPosition::place(SGNode& node, const SGPoint& offset)
{
    const SGPoint current = node.getPosition();
    // If the node was left at 10 and now stands at 13, the start moves by 3 as well, so the other
    // move is kept.
    m_start = m_start + (current - m_previous);
    const SGPoint next = m_start + offset;
    node.setPosition(next);
    m_previous = next;
}

const SGPoint& StackedPosition::getStart() const
{
    return m_start;
}

} // namespace engine2d
