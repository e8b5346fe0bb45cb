/*
 * Moves a node in a straight line from this frame's position to the next one's. onEnter places the
 * node and stores the offset, and apply adds a share of it to the frame's own position, not to the
 * node's current one, so rounding errors don't build up between calls.
 */
#include "extension/timeline/frames/PositionFrame.h"

#include "core/node/SGNode.h"

namespace studio::timeline
{

PositionFrame* PositionFrame::create()
{
    auto* frame = new PositionFrame();
    frame->autorelease();
    return frame;
}

void PositionFrame::onEnter(Frame* next)
{
    if (m_node == nullptr)
    {
        return;
    }
    m_node->setPosition(m_position);
    // Offsets from an earlier entry would otherwise keep moving the node when next is null or of
    // another kind.
    m_betweenX = 0.0f;
    m_betweenY = 0.0f;
    const auto* target = dynamic_cast<const PositionFrame*>(next);
    if (isTween() && target != nullptr)
    {
        m_betweenX = target->m_position.x - m_position.x;
        m_betweenY = target->m_position.y - m_position.y;
    }
}

void PositionFrame::apply(float percent)
{
    if (m_node != nullptr && isTween() && (m_betweenX != 0.0f || m_betweenY != 0.0f))
    {
        // From (10, 20) to (30, 20) the offset is (20, 0), so percent 0.25 gives (15, 20).
        m_node->setPosition(engine2d::SGPoint(m_position.x + percent * m_betweenX,
                                              m_position.y + percent * m_betweenY));
    }
}

Frame* PositionFrame::clone()
{
    PositionFrame* frame = create();
    frame->cloneProperty(this);
    frame->m_position = m_position;
    return frame;
}

void PositionFrame::setPosition(const engine2d::SGPoint& position)
{
    m_position = position;
}

const engine2d::SGPoint& PositionFrame::getPosition() const
{
    return m_position;
}

void PositionFrame::setX(float x)
{
    m_position.x = x;
}

float PositionFrame::getX() const
{
    return m_position.x;
}

void PositionFrame::setY(float y)
{
    m_position.y = y;
}

float PositionFrame::getY() const
{
    return m_position.y;
}

} // namespace studio::timeline
