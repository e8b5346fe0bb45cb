/*
 * Hands a stored integer order to the node on entry and does nothing without a node; the next
 * frame is ignored, so the order changes in a single step.
 */
#include "extension/timeline/frames/ZOrderFrame.h"

#include "core/node/SGNode.h"

namespace studio::timeline
{

ZOrderFrame* ZOrderFrame::create()
{
    auto* frame = new ZOrderFrame();
    frame->autorelease();
    return frame;
}

void ZOrderFrame::onEnter(Frame*)
{
    if (m_node != nullptr)
    {
        m_node->setZOrder(m_zOrder);
    }
}

Frame* ZOrderFrame::clone()
{
    ZOrderFrame* frame = create();
    frame->cloneProperty(this);
    frame->m_zOrder = m_zOrder;
    return frame;
}

void ZOrderFrame::setZOrder(int zOrder)
{
    m_zOrder = zOrder;
}

int ZOrderFrame::getZOrder() const
{
    return m_zOrder;
}

} // namespace studio::timeline
