/*
 * Stores two numbers and copies them in clone with the shared frame data. None of onEnter, apply
 * and onReached is overridden, so a track passes over the frame without touching the node, and the
 * setters take any int unchecked.
 */
#include "extension/timeline/frames/InnerActionFrame.h"

namespace studio::timeline
{

InnerActionFrame* InnerActionFrame::create()
{
    auto* frame = new InnerActionFrame();
    frame->autorelease();
    return frame;
}

Frame* InnerActionFrame::clone()
{
    InnerActionFrame* frame = create();
    frame->cloneProperty(this);
    frame->m_innerActionType = m_innerActionType;
    frame->m_startFrameIndex = m_startFrameIndex;
    return frame;
}

void InnerActionFrame::setInnerActionType(int type)
{
    m_innerActionType = type;
}

int InnerActionFrame::getInnerActionType() const
{
    return m_innerActionType;
}

void InnerActionFrame::setStartFrameIndex(int frameIndex)
{
    m_startFrameIndex = frameIndex;
}

int InnerActionFrame::getStartFrameIndex() const
{
    return m_startFrameIndex;
}

} // namespace studio::timeline
