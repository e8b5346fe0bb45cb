/*
 * Plays one track of key frames: it finds the pair of frames around an index and applies the first
 * with the fraction of the way to the second. gotoFrame finds the pair by binary search,
 * stepToFrame by walking on from the last one. Both then apply it and move a separate play head,
 * which tells the frames it reaches. All of this needs the frames in index order, compared as
 * unsigned 32-bit numbers. sortFramesByIndex makes that order; addFrame and insertFrame leave it
 * to the caller.
 */
#include "extension/timeline/Timeline.h"

#include "core/log/SGLog.h"
#include "extension/timeline/frames/Frame.h"

#include <algorithm>
#include <vector>

namespace studio::timeline
{

namespace
{
constexpr engine2d::SGElementClass kFrameClass = engine2d::elementClassOf<Frame>("Frame");
// Each frame knows its timeline, which these functions set and clear.
constexpr engine2d::SGContainerOwner kFramesOwner{"Timeline",
                                                  "addFrame, insertFrame or removeFrame"};
} // namespace

Timeline::Timeline() = default;

Timeline::~Timeline()
{
    // A frame may outlive the track if something else holds it, so its pointer back must be
    // cleared. The list itself exists only once init has run.
    if (m_frames)
    {
        for (engine2d::SGObject* frame : *m_frames)
        {
            static_cast<Frame*>(frame)->setTimeline(nullptr);
        }
    }
}

Timeline* Timeline::create()
{
    auto* timeline = new Timeline();
    if (!timeline->init())
    {
        delete timeline;
        return nullptr;
    }
    timeline->autorelease();
    return timeline;
}

bool Timeline::init()
{
    m_frames = engine2d::Retained<engine2d::SGArray>::adopt(new engine2d::SGArray());
    // Each static_cast to Frame in this code relies on the list holding nothing else.
    m_frames->setElementClass(&kFrameClass);
    m_frames->setOwner(&kFramesOwner);
    return m_frames->reset();
}

void Timeline::gotoFrame(int frameIndex)
{
    if (m_frames->count() == 0)
    {
        return;
    }
    binarySearchKeyFrame(frameIndex);
    apply(frameIndex);
    // The play head moves last, so a listener it calls runs after the segment has been applied.
    movePlayHead(frameIndex, false);
}

void Timeline::stepToFrame(int frameIndex)
{
    if (m_frames->count() == 0)
    {
        return;
    }
    updateCurrentKeyFrame(frameIndex);
    apply(frameIndex);
    movePlayHead(frameIndex, true);
}

void Timeline::rewindPlayHead(int frameIndex)
{
    // One before the index, so that a step to the index itself still reaches its frames: after
    // rewindPlayHead(0) the head is at -1, and stepToFrame(0) reports the frames at 0. The signed
    // 64-bit head has room for -1 beside all unsigned 32-bit indices.
    m_playHead = int64_t{static_cast<uint32_t>(frameIndex)} - 1;
}

engine2d::SGArray* Timeline::getFrames() const
{
    return m_frames.get();
}

void Timeline::addFrame(Frame* frame)
{
    if (frame == nullptr)
    {
        engine2d::SGLogError("Timeline %d: addFrame with a null frame", m_actionTag);
        return;
    }
    m_frames->addObject(frame);
    frame->setTimeline(this);
    resetCursor();
}

void Timeline::insertFrame(Frame* frame, int index)
{
    // The index here is a position in the list, not a time. A position equal to the count is
    // allowed and appends.
    if (frame == nullptr || index < 0 || static_cast<unsigned int>(index) > m_frames->count())
    {
        engine2d::SGLogError("Timeline %d: insertFrame refused (frame %p, index %d, %u frames)",
                    m_actionTag, static_cast<void*>(frame), index, m_frames->count());
        return;
    }
    m_frames->insertObject(frame, static_cast<unsigned int>(index));
    frame->setTimeline(this);
    resetCursor();
}

void Timeline::removeFrame(Frame* frame)
{
    if (frame == nullptr || !m_frames->containsObject(frame))
    {
        return;
    }
    // Done before the removal, since the list may hold the last reference to the frame.
    frame->setTimeline(nullptr);
    if (m_currentKeyFrame.get() == frame)
    {
        // Without a current key frame apply does nothing until a segment is entered again.
        m_currentKeyFrame.reset();
    }
    m_frames->removeObject(frame);
    resetCursor();
}

void Timeline::sortFramesByIndex()
{
    // Holds the frames while the list is emptied, which could otherwise destroy them. The list is
    // refilled directly, so their timeline pointers stay as they are.
    std::vector<engine2d::Retained<Frame>> frames;
    for (engine2d::SGObject* frame : *m_frames)
    {
        frames.emplace_back(static_cast<Frame*>(frame));
    }
    // Stable, so frames with the same index keep their order. As unsigned numbers, an index of -1
    // sorts last.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const engine2d::Retained<Frame>& left,
                        const engine2d::Retained<Frame>& right) {
                         return static_cast<uint32_t>(left->getFrameIndex()) <
                                static_cast<uint32_t>(right->getFrameIndex());
                     });
    m_frames->removeAllObjects();
    for (const engine2d::Retained<Frame>& frame : frames)
    {
        m_frames->addObject(frame.get());
    }
    resetCursor();
}

void Timeline::setActionTag(int tag)
{
    m_actionTag = tag;
}

int Timeline::getActionTag() const
{
    return m_actionTag;
}

void Timeline::setNode(engine2d::SGNode* node)
{
    // Retain first: the frames must never point at a node the track no longer holds.
    m_node.reset(node);
    for (engine2d::SGObject* frame : *m_frames)
    {
        static_cast<Frame*>(frame)->setNode(node);
    }
}

engine2d::SGNode* Timeline::getNode() const
{
    return m_node.get();
}

void Timeline::setActionTimeline(ActionTimeline* action)
{
    m_actionTimeline = action;
}

ActionTimeline* Timeline::getActionTimeline() const
{
    return m_actionTimeline;
}

Timeline* Timeline::clone()
{
    Timeline* timeline = create();
    // Only the tag and clones of the frames are carried over; the node, the action timeline and
    // the play position are not.
    timeline->m_actionTag = m_actionTag;
    for (engine2d::SGObject* frame : *m_frames)
    {
        timeline->addFrame(static_cast<Frame*>(frame)->clone());
    }
    return timeline;
}

void Timeline::apply(int frameIndex)
{
    if (!m_currentKeyFrame)
    {
        return;
    }
    // A segment that starts at 10 and lasts 20 gives 5 / 20 = 0.25 at index 15. At or past the
    // last frame the duration is 0, and the test avoids dividing by it.
    const float percent =
        m_betweenDuration == 0
            ? 0.0f
            : static_cast<float>(frameIndex - m_currentKeyFrameIndex) /
                  static_cast<float>(m_betweenDuration);
    m_currentKeyFrame->apply(percent);
}

void Timeline::binarySearchKeyFrame(int frameIndex)
{
    const unsigned int count = m_frames->count();
    if (count == 0)
    {
        return;
    }
    const auto wanted = static_cast<uint32_t>(frameIndex);
    const uint32_t first = indexAt(0);
    const uint32_t last = indexAt(count - 1);
    Frame* from = nullptr;
    Frame* to = nullptr;
    bool needsEnter = false;
    if (wanted < first)
    {
        from = to = frameAt(0);
        // Before the first frame and in the first segment, the current key frame is the same frame
        // but the target differs, so comparing frames would miss the change. With the first frame
        // at 10, going from 12 back to 3 finds the old start 10 >= 10 and enters again. The search
        // below makes the opposite test for the way forward.
        needsEnter = m_currentKeyFrameIndex >= first;
        m_currentKeyFrameIndex = 0;
        m_betweenDuration = first;
    }
    else if (wanted >= last)
    {
        from = to = frameAt(count - 1);
        m_currentKeyFrameIndex = last;
        m_betweenDuration = 0;
    }
    else
    {
        int64_t low = 0;
        // Signed, because the bound drops to -1 when the index lies before position 0.
        int64_t high = static_cast<int64_t>(count) - 1;
        while (low <= high)
        {
            const auto mid = static_cast<unsigned int>((low + high) / 2);
            // With frames at 0, 10 and 30 and index 12, the first middle is position 1: 10 <= 12 <
            // 30, so the segment starts at 10 and lasts 20.
            if (mid + 1 < count && indexAt(mid) <= wanted && wanted < indexAt(mid + 1))
            {
                from = frameAt(mid);
                to = frameAt(mid + 1);
                needsEnter = mid == 0 && m_currentKeyFrameIndex < first;
                m_currentKeyFrameIndex = indexAt(mid);
                m_betweenDuration = int64_t{indexAt(mid + 1)} - int64_t{indexAt(mid)};
                break;
            }
            if (wanted < indexAt(mid))
            {
                high = int64_t{mid} - 1;
            }
            else
            {
                low = int64_t{mid} + 1;
            }
        }
        // Frames out of order can hide every segment: then nothing changes.
        if (from == nullptr)
        {
            return;
        }
    }
    // A jump within the current segment does not enter it again; only the fraction changes.
    enterSegment(from, to, needsEnter || from != m_currentKeyFrame.get());
}

void Timeline::updateCurrentKeyFrame(int frameIndex)
{
    const unsigned int count = m_frames->count();
    if (count == 0)
    {
        return;
    }
    // The usual step stays inside the current segment and ends here. The end is exclusive, so a
    // duration of 0, as past the last frame, never matches.
    if (m_currentKeyFrameIndex <= frameIndex &&
        frameIndex < m_currentKeyFrameIndex + m_betweenDuration)
    {
        return;
    }
    const auto wanted = static_cast<uint32_t>(frameIndex);
    if (wanted < indexAt(0))
    {
        m_currentKeyFrameIndex = 0;
        m_betweenDuration = indexAt(0);
        enterSegment(frameAt(0), frameAt(0), true);
        return;
    }
    if (wanted >= indexAt(count - 1))
    {
        m_currentKeyFrameIndex = indexAt(count - 1);
        m_betweenDuration = 0;
        enterSegment(frameAt(count - 1), frameAt(count - 1), true);
        return;
    }
    // Walk the cursor on, wrapping at the end. One lap visits every segment; frames out of
    // order may have none that holds the index, and then nothing changes. Scripts can shorten
    // the list behind the track's back: a cursor past its end starts over.
    if (m_toIndex >= count)
    {
        resetCursor();
    }
    // Worked on as copies, so a lap that finds nothing leaves the cursor alone. The walk begins
    // with the segment after the stored one; with frames at 0, 10 and 30, a reset cursor and index
    // 12, it tries 0 to 10, then stops at 10 to 30.
    unsigned int fromIndex = m_fromIndex;
    unsigned int toIndex = m_toIndex;
    for (unsigned int step = 0; step <= count; ++step)
    {
        fromIndex = toIndex;
        toIndex = fromIndex + 1 == count ? 0 : fromIndex + 1;
        const uint32_t start = indexAt(fromIndex);
        if (wanted == start || (start <= wanted && wanted < indexAt(toIndex)))
        {
            m_fromIndex = fromIndex;
            m_toIndex = toIndex;
            m_currentKeyFrameIndex = start;
            m_betweenDuration = int64_t{indexAt(toIndex)} - int64_t{start};
            enterSegment(frameAt(fromIndex), frameAt(toIndex), true);
            return;
        }
    }
}

Frame* Timeline::frameAt(unsigned int position) const
{
    return static_cast<Frame*>(m_frames->objectAtIndex(position));
}

uint32_t Timeline::indexAt(unsigned int position) const
{
    // Unsigned like the wanted index, so that searching and sorting agree on the order.
    return static_cast<uint32_t>(frameAt(position)->getFrameIndex());
}

void Timeline::enterSegment(Frame* from, Frame* to, bool enter)
{
    if (!enter)
    {
        return;
    }
    // Set before onEnter, so a listener that moves the track again finds the new segment in place.
    m_currentKeyFrame.reset(from);
    // An event frame's listener may change this track; keep both frames alive meanwhile.
    const engine2d::Retained<Frame> keepFrom(from);
    const engine2d::Retained<Frame> keepTo(to);
    from->onEnter(to);
}

void Timeline::resetCursor()
{
    // With both at 0 the next walk starts at the first frame. The current key frame and the play
    // head are not touched.
    m_fromIndex = 0;
    m_toIndex = 0;
}

// A step from 5 to 9 reports the frames at 6 to 9. A step from 9 back to 2 reports only those at
// 2, as does a jump to 2 from anywhere.
void Timeline::movePlayHead(int frameIndex, bool isStep)
{
    const int64_t target = static_cast<uint32_t>(frameIndex);
    const int64_t previous = m_playHead;
    // Moved first: a listener that moves the track again starts from here.
    m_playHead = target;
    // A repeated step to the same index must not report its frames twice; a repeated jump does
    // report them again.
    if (isStep && target == previous)
    {
        return;
    }
    // A step forward reaches every index after the previous one; a jump or a step back lands
    // on its index alone.
    const int64_t after = isStep && target > previous ? previous : target - 1;
    const auto indexOf = [](const engine2d::SGObject* frame) {
        return int64_t{static_cast<uint32_t>(static_cast<const Frame*>(frame)->getFrameIndex())};
    };
    // The frames are in index order, so those reached form one run.
    engine2d::SGObject* const* first = std::partition_point(
        m_frames->begin(), m_frames->end(),
        [&](const engine2d::SGObject* frame) { return indexOf(frame) <= after; });
    // Searching on from the start of the run is enough, as its end cannot lie before it.
    engine2d::SGObject* const* last = std::partition_point(
        first, m_frames->end(),
        [&](const engine2d::SGObject* frame) { return indexOf(frame) <= target; });
    if (first == last)
    {
        return;
    }
    // Held: a listener may change the frame list or let go of the track.
    const engine2d::Retained<Timeline> keep(this);
    // Copied out first because a listener may change the list and leave the iterators dangling. A
    // frame removed by an earlier listener is still told.
    std::vector<engine2d::Retained<Frame>> reached;
    for (; first != last; ++first)
    {
        reached.emplace_back(static_cast<Frame*>(*first));
    }
    for (const engine2d::Retained<Frame>& frame : reached)
    {
        frame->onReached();
    }
}

} // namespace studio::timeline
