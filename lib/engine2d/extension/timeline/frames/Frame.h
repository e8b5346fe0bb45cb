#pragma once

#include "core/base/SGObject.h"

namespace engine2d
{
class SGNode;
}

namespace studio::timeline
{

class Timeline;

// One key frame of one property track: from its frame index on, the node shows the frame's
// value, tweening linearly toward the next key frame of the track when tween is on. Frames
// write straight into the node's properties. The node is not retained here: the track that
// binds it holds it (Timeline::setNode), and every kind does nothing while it has no node.
class Frame : public engine2d::SGObject
{
public:
    virtual void setFrameIndex(int frameIndex);
    virtual int getFrameIndex() const;
    // The owning track, not retained; set by the track when the frame is added.
    virtual void setTimeline(Timeline* timeline);
    virtual Timeline* getTimeline() const;
    virtual void setNode(engine2d::SGNode* node);
    virtual engine2d::SGNode* getNode() const;
    virtual void setTween(bool tween);
    virtual bool isTween() const;

    // Poses the node at this frame's value and prepares the differences toward next, the
    // following key frame of the track (this frame itself for a segment of one frame).
    virtual void onEnter(Frame* next);
    // Interpolates within the segment, percent from 0 to 1. The base does nothing.
    virtual void apply(float percent);
    // Called once each time the track's play head reaches or passes this frame's index, not
    // when a search enters the frame again. The base does nothing.
    virtual void onReached();
    // A new autoreleased frame of the same kind with the same values, index and tween flag;
    // no timeline, node or differences.
    virtual Frame* clone() = 0;

    // Hands the frame to the frame-event listener of the action timeline that owns its
    // track; nothing without a track or action timeline.
    void emitEvent();

protected:
    Frame() = default;

    // Copies what every kind's clone shares: the frame index and the tween flag.
    void cloneProperty(const Frame* source);

    engine2d::SGNode* m_node = nullptr;

private:
    int m_frameIndex = 0;
    bool m_tween = true;
    Timeline* m_timeline = nullptr;
};

} // namespace studio::timeline
