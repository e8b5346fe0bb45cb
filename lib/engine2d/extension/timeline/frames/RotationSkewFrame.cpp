/*
 * Reuses SkewFrame's storage and tweening and changes two steps: poseNode writes the node's
 * rotations, and clone builds this type before copySkewTo fills it.
 */
#include "extension/timeline/frames/RotationSkewFrame.h"

#include "core/node/SGNode.h"

namespace studio::timeline
{

RotationSkewFrame* RotationSkewFrame::create()
{
    auto* frame = new RotationSkewFrame();
    frame->autorelease();
    return frame;
}

Frame* RotationSkewFrame::clone()
{
    RotationSkewFrame* frame = create();
    copySkewTo(frame);
    return frame;
}

void RotationSkewFrame::poseNode(float x, float y)
{
    m_node->setRotationX(x);
    m_node->setRotationY(y);
}

} // namespace studio::timeline
