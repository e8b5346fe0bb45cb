/*
 * Writes the anchor point once, when the frame is entered. There is no apply here, so the value
 * holds for the whole segment and the tween flag has no effect on it.
 */
#include "extension/timeline/frames/AnchorPointFrame.h"

#include "core/node/SGNode.h"

namespace studio::timeline
{

AnchorPointFrame* AnchorPointFrame::create()
{
    auto* frame = new AnchorPointFrame();
    frame->autorelease();
    return frame;
}

void AnchorPointFrame::onEnter(Frame*)
{
    if (m_node != nullptr)
    {
        m_node->setAnchorPoint(m_anchorPoint);
    }
}

Frame* AnchorPointFrame::clone()
{
    AnchorPointFrame* frame = create();
    frame->cloneProperty(this);
    frame->m_anchorPoint = m_anchorPoint;
    return frame;
}

void AnchorPointFrame::setAnchorPoint(const engine2d::SGPoint& anchorPoint)
{
    m_anchorPoint = anchorPoint;
}

const engine2d::SGPoint& AnchorPointFrame::getAnchorPoint() const
{
    return m_anchorPoint;
}

} // namespace studio::timeline
