/*
 * Turns a node from this frame's rotation to the next one's: onEnter stores the difference, and
 * apply adds its share to the frame's own value.
 */
#include "extension/timeline/frames/RotationFrame.h"

#include "core/node/SGNode.h"

namespace studio::timeline
{

RotationFrame* RotationFrame::create()
{
    auto* frame = new RotationFrame();
    frame->autorelease();
    return frame;
}

void RotationFrame::onEnter(Frame* next)
{
    if (m_node == nullptr)
    {
        return;
    }
    m_node->setRotation(m_rotation);
    // A next frame of another kind (only scripts can mix kinds) counts as no change.
    const auto* target = dynamic_cast<const RotationFrame*>(next);
    // The plain difference, not wrapped at a full turn: 350 toward 10 gives -340, so percent 0.5
    // sets 180. Without tween or a matching next frame it is 0, and apply leaves the node alone.
    m_betweenRotation = isTween() && target != nullptr ? target->m_rotation - m_rotation : 0.0f;
}

void RotationFrame::apply(float percent)
{
    if (m_node != nullptr && isTween() && m_betweenRotation != 0.0f)
    {
        m_node->setRotation(m_rotation + percent * m_betweenRotation);
    }
}

Frame* RotationFrame::clone()
{
    RotationFrame* frame = create();
    frame->cloneProperty(this);
    frame->m_rotation = m_rotation;
    return frame;
}

void RotationFrame::setRotation(float rotation)
{
    m_rotation = rotation;
}

float RotationFrame::getRotation() const
{
    return m_rotation;
}

} // namespace studio::timeline
