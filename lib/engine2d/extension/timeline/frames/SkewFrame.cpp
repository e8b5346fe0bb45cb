/*
 * Poses a node with a pair of angles on entry and tweens the pair towards the next frame. onEnter
 * and apply work out the numbers and hand them to the virtual poseNode, so a subclass can write
 * other node properties without repeating the tween.
 */
#include "extension/timeline/frames/SkewFrame.h"

#include "core/node/SGNode.h"

namespace studio::timeline
{

SkewFrame* SkewFrame::create()
{
    auto* frame = new SkewFrame();
    frame->autorelease();
    return frame;
}

void SkewFrame::onEnter(Frame* next)
{
    if (m_node == nullptr)
    {
        return;
    }
    poseNode(m_skewX, m_skewY);
    m_betweenSkewX = 0.0f;
    m_betweenSkewY = 0.0f;
    // Only a frame of the same kind gives differences; scripts could mix kinds.
    const auto* target = dynamic_cast<const SkewFrame*>(next);
    if (isTween() && target != nullptr)
    {
        m_betweenSkewX = target->m_skewX - m_skewX;
        m_betweenSkewY = target->m_skewY - m_skewY;
    }
}

void SkewFrame::apply(float percent)
{
    // With both differences 0 the pose written by onEnter still holds, so nothing is written.
    if (m_node != nullptr && isTween() && (m_betweenSkewX != 0.0f || m_betweenSkewY != 0.0f))
    {
        poseNode(m_skewX + percent * m_betweenSkewX, m_skewY + percent * m_betweenSkewY);
    }
}

Frame* SkewFrame::clone()
{
    SkewFrame* frame = create();
    copySkewTo(frame);
    return frame;
}

// Does not check m_node itself; onEnter and apply do so before calling.
void SkewFrame::poseNode(float x, float y)
{
    m_node->setSkewX(x);
    m_node->setSkewY(y);
}

// Leaves the differences out, because onEnter works them out again.
void SkewFrame::copySkewTo(SkewFrame* frame) const
{
    frame->cloneProperty(this);
    frame->m_skewX = m_skewX;
    frame->m_skewY = m_skewY;
}

void SkewFrame::setSkewX(float skewX)
{
    m_skewX = skewX;
}

float SkewFrame::getSkewX() const
{
    return m_skewX;
}

void SkewFrame::setSkewY(float skewY)
{
    m_skewY = skewY;
}

float SkewFrame::getSkewY() const
{
    return m_skewY;
}

} // namespace studio::timeline
