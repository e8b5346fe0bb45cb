/*
 * Sets a node's two scales when the frame is entered and interpolates them towards the next frame.
 * onEnter stores the differences between the two frames, and apply adds a share of them to the
 * start scales, so onEnter has to run before apply.
 */
#include "extension/timeline/frames/ScaleFrame.h"

#include "core/node/SGNode.h"

namespace studio::timeline
{

ScaleFrame* ScaleFrame::create()
{
    auto* frame = new ScaleFrame();
    frame->autorelease();
    return frame;
}

void ScaleFrame::onEnter(Frame* next)
{
    if (m_node == nullptr)
    {
        return;
    }
    m_node->setScaleX(m_scaleX);
    m_node->setScaleY(m_scaleY);
    // Reset first, so a frame entered again without a tween target keeps no old differences.
    m_betweenX = 0.0f;
    m_betweenY = 0.0f;
    const auto* target = dynamic_cast<const ScaleFrame*>(next);
    if (isTween() && target != nullptr)
    {
        m_betweenX = target->m_scaleX - m_scaleX;
        m_betweenY = target->m_scaleY - m_scaleY;
    }
}

void ScaleFrame::apply(float percent)
{
    if (m_node != nullptr && isTween() && (m_betweenX != 0.0f || m_betweenY != 0.0f))
    {
        // Computed from the start scale, not the node's current one: from 1 to 3 at 0.25 gives 1 +
        // 0.25 * 2 = 1.5.
        m_node->setScaleX(m_scaleX + percent * m_betweenX);
        m_node->setScaleY(m_scaleY + percent * m_betweenY);
    }
}

Frame* ScaleFrame::clone()
{
    ScaleFrame* frame = create();
    frame->cloneProperty(this);
    frame->m_scaleX = m_scaleX;
    frame->m_scaleY = m_scaleY;
    return frame;
}

void ScaleFrame::setScale(float scale)
{
    m_scaleX = scale;
    m_scaleY = scale;
}

void ScaleFrame::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
}

float ScaleFrame::getScaleX() const
{
    return m_scaleX;
}

void ScaleFrame::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
}

float ScaleFrame::getScaleY() const
{
    return m_scaleY;
}

} // namespace studio::timeline
