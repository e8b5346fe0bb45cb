/*
 * Writes a stored flag to the node once, on entry, and does nothing without a node; the next frame
 * is ignored because a flag has no values in between.
 */
#include "extension/timeline/frames/VisibleFrame.h"

#include "core/node/SGNode.h"

namespace studio::timeline
{

VisibleFrame* VisibleFrame::create()
{
    auto* frame = new VisibleFrame();
    frame->autorelease();
    return frame;
}

void VisibleFrame::onEnter(Frame*)
{
    if (m_node != nullptr)
    {
        m_node->setVisible(m_visible);
    }
}

Frame* VisibleFrame::clone()
{
    VisibleFrame* frame = create();
    frame->cloneProperty(this);
    frame->m_visible = m_visible;
    return frame;
}

void VisibleFrame::setVisible(bool visible)
{
    m_visible = visible;
}

bool VisibleFrame::isVisible() const
{
    return m_visible;
}

} // namespace studio::timeline
