#include "extension/timeline/frames/PositionFrame.h"
#include "lib/engine2d/extension/timeline/TimelineTest.h"

namespace engine2d::test
{
namespace
{

using namespace studio::timeline;

using TimelineTrackTest = TimelineTest;

PositionFrame* positionAt(int index, float x)
{
    PositionFrame* frame = PositionFrame::create();
    frame->setFrameIndex(index);
    frame->setPosition(SGPoint(x, 0));
    return frame;
}

// Event frames at 5, 10 and 20 show which frames each call enters.
TEST_F(TimelineTrackTest, SearchesEnterTheSegmentThatHoldsTheIndex)
{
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
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ActionTimeline* action = ActionTimeline::create();
        Timeline* track = eventTrack({5, 10, 20});
        action->addTimeline(track);
        recordEvents(action);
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
        EXPECT_EQ(takeFrameEvents(), c.entered);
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

    track->gotoFrame(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200.0f);
    track->stepToFrame(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    track->stepToFrame(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 300.0f);
}

TEST_F(TimelineTrackTest, TracksWithoutFramesOrOutOfOrderNeverFail)
{
    Timeline* empty = Timeline::create();
    empty->gotoFrame(3);
    empty->stepToFrame(3);

    // Frames inserted out of order: the searches still end, and sorting restores the order.
    ActionTimeline* action = ActionTimeline::create();
    Timeline* track = eventTrack({0, 30});
    action->addTimeline(track);
    recordEvents(action);
    EventFrame* early = EventFrame::create();
    early->setFrameIndex(10);
    early->setEvent("10");
    track->insertFrame(early, 2);
    track->insertFrame(EventFrame::create(), 9);
    for (int index : {5, 15, 25})
    {
        track->stepToFrame(index);
        track->gotoFrame(index);
    }
    track->sortFramesByIndex();
    track->stepToFrame(15);
    EXPECT_EQ(takeFrameEvents(), "0, 10, 10, 10");
}

TEST_F(TimelineTrackTest, RemovingTheCurrentFrameForgetsIt)
{
    SGNode* node = SGNode::create();
    Timeline* track = Timeline::create();
    PositionFrame* first = positionAt(0, 0);
    const Retained<PositionFrame> keptByTest(first);
    track->addFrame(first);
    track->addFrame(positionAt(10, 100));
    track->setNode(node);
    track->gotoFrame(5);
    track->removeFrame(first);
    EXPECT_EQ(first->getTimeline(), nullptr);
    EXPECT_EQ(first->retainCount(), 2u);
    // Within the old segment nothing is left to apply; past it the remaining frame poses.
    track->stepToFrame(6);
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
    EXPECT_EQ(copy->getNode(), nullptr);
    ASSERT_EQ(copy->getFrames()->count(), 2u);
    auto* frame = static_cast<Frame*>(copy->getFrames()->objectAtIndex(1));
    EXPECT_EQ(frame->getFrameIndex(), 4);
    EXPECT_EQ(frame->getTimeline(), copy);
    EXPECT_NE(frame, track->getFrames()->objectAtIndex(1));
}

} // namespace
} // namespace engine2d::test
