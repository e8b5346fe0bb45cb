/*
 * Holds the state the frame kinds share and passes an event from a frame through its track to the
 * action timeline. The hooks are empty, so a kind overrides only those it needs.
 */
#include "extension/timeline/frames/Frame.h"

#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/Timeline.h"

namespace studio::timeline
{

void Frame::setFrameIndex(int frameIndex)
{
    m_frameIndex = frameIndex;
}

int Frame::getFrameIndex() const
{
    return m_frameIndex;
}

void Frame::setTimeline(Timeline* timeline)
{
    m_timeline = timeline;
}

Timeline* Frame::getTimeline() const
{
    return m_timeline;
}

void Frame::setNode(engine2d::SGNode* node)
{
    m_node = node;
}

engine2d::SGNode* Frame::getNode() const
{
    return m_node;
}

void Frame::setTween(bool tween)
{
    m_tween = tween;
}

bool Frame::isTween() const
{
    return m_tween;
}

void Frame::onEnter(Frame*)
{
}

void Frame::apply(float)
{
}

void Frame::onReached()
{
}

void Frame::emitEvent()
{
    if (m_timeline == nullptr)
    {
        return;
    }
    if (ActionTimeline* action = m_timeline->getActionTimeline())
    {
        action->emitFrameEvent(this);
    }
}

// m_timeline and m_node are not copied: the source's track retains the node for its own frames, so
// a pointer copied into a clone could outlive the node.
void Frame::cloneProperty(const Frame* source)
{
    m_frameIndex = source->m_frameIndex;
    m_tween = source->m_tween;
}

} // namespace studio::timeline
