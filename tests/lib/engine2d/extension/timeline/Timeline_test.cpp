/*
 * Drives single key-frame tracks by hand, without a running director, and pins down what
 * stepToFrame and gotoFrame enter, fire and write to a node. Probe frames log each entry into a
 * string list owned by the test, event frames report through the callback of the action that owns
 * their track, and position frames are read back from a node. The same index can enter a frame
 * without firing its event, so entering and firing are tested apart. The remaining cases cover
 * empty and unsorted tracks, removal of the frame in use, and cloning.
 */
#include "extension/timeline/frames/PositionFrame.h"
#include "lib/engine2d/extension/timeline/TimelineTest.h"

namespace engine2d::test
{
namespace
{

using namespace studio::timeline;

using TimelineTrackTest = TimelineTest;

// Leaves y at 0, so the tests check x alone.
PositionFrame* positionAt(int index, float x)
{
    PositionFrame* frame = PositionFrame::create();
    frame->setFrameIndex(index);
    frame->setPosition(SGPoint(x, 0));
    return frame;
}

// A key frame that records each entry under its index: which frames the searches enter.
class EntryProbe : public Frame
{
public:
    // The probe is handed to the autorelease pool, so the track that takes it holds its own
    // reference. It also keeps a reference to the caller's list, which must outlive every later
    // entry.
    static EntryProbe* create(int index, std::vector<std::string>& entries)
    {
        auto* probe = new EntryProbe(entries);
        probe->setFrameIndex(index);
        probe->autorelease();
        return probe;
    }

    // Ignores the following frame it is given and logs only its own index, so the list shows the
    // order of entries.
    void onEnter(Frame*) override
    {
        m_entries.push_back(std::to_string(getFrameIndex()));
    }

    // The copy writes to the same list as its source, so entries of both would appear in one
    // sequence.
    Frame* clone() override
    {
        return create(getFrameIndex(), m_entries);
    }

private:
    explicit EntryProbe(std::vector<std::string>& entries) : m_entries(entries)
    {
    }

    std::vector<std::string>& m_entries;
};

// Probes at 5, 10 and 20 show which frames each call enters.
TEST_F(TimelineTrackTest, SearchesEnterTheSegmentThatHoldsTheIndex)
{
    // The indices are applied in order to one fresh track, and entered is the joined list of
    // frames entered over the whole sequence, not per call.
    struct Case
    {
        const char* name;
        bool isStepping;
        std::vector<int> indices;
        const char* entered;
    };
    const Case cases[] = {
        {"goto within a segment enters it once", false, {15, 15, 12}, "10"},
        {"goto before the first frame enters it once", false, {2, 3}, "5"},
        {"goto from before the first frame into its segment enters it again", false, {2, 7},
         "5, 5"},
        {"goto at and past the last frame", false, {20, 25, -1}, "20"},
        {"goto jumps back and forth", false, {12, 6, 12}, "10, 5, 10"},
        {"steps enter each segment once", true, {0, 1, 5, 6, 9, 10, 11}, "5, 5, 10"},
        {"steps re-enter the last frame every time", true, {19, 20, 21, 22}, "10, 20, 20, 20"},
        {"steps wrap the cursor back to the start", true, {20, 12, 6}, "20, 10, 5"},
        {"a negative index counts as past the last frame", true, {-3}, "20"},
    };
    // In the case {2, 7}, index 2 lies before the first frame and enters 5 to pose it, then 7
    // opens the segment from 5 to 10 and enters 5 again, giving "5, 5". Stepping through 19, 20,
    // 21, 22 enters 10 once and then 20 on each of the three calls at or past the end, while goto
    // does so only once.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> entries;
        Timeline* track = Timeline::create();
        for (int index : {5, 10, 20})
        {
            track->addFrame(EntryProbe::create(index, entries));
        }
        for (int index : c.indices)
        {
            if (c.isStepping)
            {
                track->stepToFrame(index);
            }
            else
            {
                track->gotoFrame(index);
            }
        }
        EXPECT_EQ(takeLines(entries), c.entered);
    }
}

// Event frames at 5, 10 and 20: each fires once per pass of the play head, whatever the
// searches enter.
TEST_F(TimelineTrackTest, EventsFireOnceEachTimeThePlayHeadReachesThem)
{
    // Runs to 25, five indices past the last frame, so a repeat at the end of the track would show
    // up.
    std::vector<int> everyFrame;
    for (int index = 0; index <= 25; ++index)
    {
        everyFrame.push_back(index);
    }
    // A rewind moves only the play head, and gets its own kind because a step or goto to the same
    // index would fire the frame there.
    struct Move
    {
        enum Kind
        {
            kStep,
            kGoto,
            kRewind,
        } kind;
        int index;
    };
    const auto steps = [](std::vector<int> indices) {
        std::vector<Move> moves;
        for (int index : indices)
        {
            moves.push_back({Move::kStep, index});
        }
        return moves;
    };
    struct Case
    {
        const char* name;
        std::vector<Move> moves;
        const char* events;
    };
    const Case cases[] = {
        {"stepping frame by frame", steps(everyFrame), "5, 10, 20"},
        {"a step past several frames reaches each", steps({3, 12, 30}), "5, 10, 20"},
        {"standing on or past a frame fires nothing more", steps({5, 5, 6, 21, 22}),
         "5, 10, 20"},
        {"a goto lands on its index alone",
         {{Move::kGoto, 10}, {Move::kGoto, 15}, {Move::kGoto, 10}, {Move::kGoto, 12}},
         "10, 10"},
        {"steps after a goto reach what lies beyond it",
         {{Move::kGoto, 10}, {Move::kStep, 11}, {Move::kStep, 20}}, "10, 20"},
        {"a step back lands on its index alone", steps({20, 5, 7}), "5, 10, 20, 5"},
        {"a rewound play head reaches the frame again",
         {{Move::kStep, 25}, {Move::kRewind, 5}, {Move::kStep, 6}}, "5, 10, 20, 5"},
        {"a negative index counts as past the last frame", steps({-3}), "5, 10, 20"},
    };
    // Stepping to 3, 12 and 30 reaches nothing, then 5 and 10, then 20. After a step to 25 has
    // fired all three, a rewind to 5 leaves frame 5 ahead of the play head again, so the step to 6
    // fires it once more. Stepping back from 20 to 5 fires only 5, and 7 then adds nothing.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ActionTimeline* action = ActionTimeline::create();
        Timeline* track = eventTrack({5, 10, 20});
        // The callback is set on the action, so the track has to belong to it for its events to be
        // recorded. The moves below still go to the track directly.
        action->addTimeline(track);
        recordEvents(action);
        for (const Move& move : c.moves)
        {
            switch (move.kind)
            {
            case Move::kStep:
                track->stepToFrame(move.index);
                break;
            case Move::kGoto:
                track->gotoFrame(move.index);
                break;
            case Move::kRewind:
                track->rewindPlayHead(move.index);
                break;
            }
        }
        EXPECT_EQ(takeFrameEvents(), c.events);
    }
}

TEST_F(TimelineTrackTest, GotoInterpolatesWithinTheSegment)
{
    SGNode* node = SGNode::create();
    Timeline* track = Timeline::create();
    track->addFrame(positionAt(0, 0));
    track->addFrame(positionAt(10, 100));
    track->addFrame(positionAt(20, 300));
    track->setNode(node);
    EXPECT_EQ(track->getNode(), node);

    // Halfway between 100 at frame 10 and 300 at frame 20 gives 200.
    track->gotoFrame(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200.0f);
    // A step backwards finds the earlier segment again: halfway from 0 to 100 gives 50.
    track->stepToFrame(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    // Past the last frame there is nothing to interpolate toward, so its own value of 300 holds.
    track->stepToFrame(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 300.0f);
}

TEST_F(TimelineTrackTest, TracksWithoutFramesOrOutOfOrderNeverFail)
{
    // With no frames there is nothing to check afterwards; both calls only have to return.
    Timeline* empty = Timeline::create();
    empty->gotoFrame(3);
    empty->stepToFrame(3);

    // Frames inserted out of order: the searches still end, and sorting restores the order.
    std::vector<std::string> entries;
    Timeline* track = Timeline::create();
    track->addFrame(EntryProbe::create(0, entries));
    track->addFrame(EntryProbe::create(30, entries));
    track->insertFrame(EntryProbe::create(10, entries), 2);
    // Position 9 lies beyond the end of a list that holds three frames at this point.
    track->insertFrame(EntryProbe::create(9, entries), 9);
    for (int index : {5, 15, 25})
    {
        track->stepToFrame(index);
        track->gotoFrame(index);
    }
    // Sorted, the indices run 0, 9, 10, 30, so 15 falls into the segment that starts at 10.
    track->sortFramesByIndex();
    track->stepToFrame(15);
    EXPECT_EQ(takeLines(entries), "0, 10, 10, 10");
}

TEST_F(TimelineTrackTest, RemovingTheCurrentFrameForgetsIt)
{
    SGNode* node = SGNode::create();
    Timeline* track = Timeline::create();
    PositionFrame* first = positionAt(0, 0);
    // Keeps the frame alive after the track lets go of it, so that it can still be inspected.
    const Retained<PositionFrame> keptByTest(first);
    track->addFrame(first);
    track->addFrame(positionAt(10, 100));
    track->setNode(node);
    // Makes the first frame the current one and leaves the node at x 50.
    track->gotoFrame(5);
    track->removeFrame(first);
    EXPECT_EQ(first->getTimeline(), nullptr);
    // The track's reference is gone; the creation reference, still waiting in the autorelease
    // pool, and the test's own remain.
    EXPECT_EQ(first->retainCount(), 2u);
    // Within the old segment nothing is left to apply; past it the remaining frame poses.
    track->stepToFrame(6);
    // Still the 50 written by the goto, because the removed frame must not be applied again.
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    track->stepToFrame(12);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(track->getFrames()->count(), 1u);
}

TEST_F(TimelineTrackTest, CloneCopiesTagAndFramesOnly)
{
    Timeline* track = eventTrack({1, 4}, 7);
    track->setNode(SGNode::create());
    Timeline* copy = track->clone();
    EXPECT_EQ(copy->getActionTag(), 7);
    // A clone starts without a node, so it moves nothing until one is set.
    EXPECT_EQ(copy->getNode(), nullptr);
    ASSERT_EQ(copy->getFrames()->count(), 2u);
    auto* frame = static_cast<Frame*>(copy->getFrames()->objectAtIndex(1));
    EXPECT_EQ(frame->getFrameIndex(), 4);
    // The copied frames point back to the new track and are objects of their own, so changing one
    // track's frames leaves the other's alone.
    EXPECT_EQ(frame->getTimeline(), copy);
    EXPECT_NE(frame, track->getFrames()->objectAtIndex(1));
}

} // namespace
} // namespace engine2d::test
