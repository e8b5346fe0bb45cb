#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/node/SGNode.h"
#include "extension/timeline/frames/Frame.h"

#include <cstdint>

namespace studio::timeline
{

class ActionTimeline;

// One property track of a timeline animation: key frames of one kind, in ascending frame
// index, for the nodes that carry one action tag. gotoFrame jumps to a frame index by binary
// search, stepToFrame advances a cursor; either way the frame whose segment holds the index
// poses the node when the segment changes, then interpolates within it. Apart from the
// searches, the track keeps a play head: each frame whose index it reaches or passes hears
// onReached once (how event frames fire once per pass). Frame indices are compared as
// unsigned 32-bit values, so a negative index counts as past every key frame.
// Owns its frame list (the frames are retained); retains the node it is bound to, so its
// frames never write to a freed node.
class Timeline : public engine2d::SGObject
{
public:
    Timeline();
    ~Timeline() override;

    // Autoreleased; null when init fails.
    static Timeline* create();
    virtual bool init();
    // Whether init has made the frame list; a track made by the default constructor has none.
    bool isInitialised() const
    {
        return m_frames.get() != nullptr;
    }

    // Nothing without frames. gotoFrame jumps: the frames at the index are reached. A step
    // forward reaches every frame after the play head up to the index; a step back lands on
    // the index alone.
    virtual void gotoFrame(int frameIndex);
    virtual void stepToFrame(int frameIndex);
    // Puts the play head just before the index, as a loop back to it does: the next step
    // reaches the frames at the index again.
    void rewindPlayHead(int frameIndex);

    virtual engine2d::SGArray* getFrames() const;
    // Both set the frame's track to this one; null frames are refused with a log line.
    virtual void addFrame(Frame* frame);
    // index may be at most the frame count.
    virtual void insertFrame(Frame* frame, int index);
    // Clears the frame's track and releases it; a frame of another track changes nothing.
    virtual void removeFrame(Frame* frame);
    // Stable, by frame index as the searches compare them; readers call it, since both
    // searches rely on the order.
    void sortFramesByIndex();

    virtual void setActionTag(int tag);
    virtual int getActionTag() const;

    // Binds every frame to the node (null unbinds); the track keeps the node retained.
    virtual void setNode(engine2d::SGNode* node);
    virtual engine2d::SGNode* getNode() const;

    // Not retained.
    virtual void setActionTimeline(ActionTimeline* action);
    virtual ActionTimeline* getActionTimeline() const;

    // A new autoreleased track with the action tag and clones of the frames; no node,
    // action timeline or search state.
    virtual Timeline* clone();

    // Interpolates the current key frame by the index's position within its segment.
    virtual void apply(int frameIndex);

    virtual void binarySearchKeyFrame(int frameIndex);
    virtual void updateCurrentKeyFrame(int frameIndex);

private:
    Frame* frameAt(unsigned int position) const;
    uint32_t indexAt(unsigned int position) const;
    // Makes the segment [from, to) current, entering from when asked.
    void enterSegment(Frame* from, Frame* to, bool enter);
    // Positions of the stepping cursor are dropped whenever the list changes.
    void resetCursor();
    // Moves the play head to the index, calling onReached on the frames it reaches.
    void movePlayHead(int frameIndex, bool isStep);

    engine2d::Retained<engine2d::SGArray> m_frames;
    // Held: scripts reach the frame list itself and may take the current frame out of it.
    engine2d::Retained<Frame> m_currentKeyFrame;
    // Signed 64-bit: frame indices come from files, and their differences may leave an int.
    int64_t m_currentKeyFrameIndex = 0;
    int64_t m_betweenDuration = 0;
    // The index the play head stands at, ordered as the searches order indices; the frames
    // up to it have been reached. -1 before the first move.
    int64_t m_playHead = -1;
    unsigned int m_fromIndex = 0;
    unsigned int m_toIndex = 0;
    int m_actionTag = 0;
    ActionTimeline* m_actionTimeline = nullptr;
    engine2d::Retained<engine2d::SGNode> m_node;
};

} // namespace studio::timeline
