#include "extension/timeline/frames/PositionFrame.h"
#include "lib/engine2d/extension/timeline/TimelineTest.h"

namespace engine2d::test
{
namespace
{

using namespace studio::timeline;

using ActionTimelineTest = TimelineTest;

// A track moving x from 0 at frame 0 to 600 at frame 60: x is ten times the frame index.
Timeline* slideTrack(int tag)
{
    Timeline* track = Timeline::create();
    track->setActionTag(tag);
    for (int index : {0, 60})
    {
        PositionFrame* frame = PositionFrame::create();
        frame->setFrameIndex(index);
        frame->setPosition(SGPoint(static_cast<float>(index * 10), 0));
        track->addFrame(frame);
    }
    return track;
}

ActionTimeline* slideAction(int duration, int tag = 1)
{
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(duration);
    action->addTimeline(slideTrack(tag));
    return action;
}

TEST_F(ActionTimelineTest, StepTurnsPlayTimeIntoFrameIndices)
{
    struct Case
    {
        const char* name;
        float speed;
        std::vector<float> deltas;
        int frame;
    };
    const Case cases[] = {
        // The float frame interval is slightly above 1/60: the quotient truncates to 59.
        {"half a second at double speed", 2.0f, {0.5f}, 59},
        {"a quarter second", 1.0f, {0.25f}, 14},
        {"steps add up", 1.0f, {0.1f, 0.1f, 0.1f}, 17},
        {"speed zero holds", 0.0f, {1.0f}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* root = taggedNode(1);
        ActionTimeline* action = slideAction(600);
        action->setTimeSpeed(c.speed);
        action->startWithTarget(root);
        action->gotoFrameAndPlay(0);
        for (float delta : c.deltas)
        {
            action->step(delta);
        }
        EXPECT_EQ(action->getCurrentFrame(), c.frame);
        EXPECT_FLOAT_EQ(root->getPositionX(), static_cast<float>(c.frame * 10));
    }
}

TEST_F(ActionTimelineTest, EndWrapsWhenLoopingAndHoldsOtherwise)
{
    SGNode* root = taggedNode(1);
    ActionTimeline* looping = slideAction(40);
    looping->startWithTarget(root);
    looping->gotoFrameAndPlay(0);
    EXPECT_EQ(looping->getEndFrame(), 40);
    for (int i = 0; i < 7; ++i)
    {
        looping->step(0.1f);
    }
    // The seventh step passed 40/60 s: the pose reached frame 41, the play head went back.
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_EQ(looping->getCurrentFrame(), 41);
    looping->step(0.1f);
    EXPECT_EQ(looping->getCurrentFrame(), 5);

    ActionTimeline* once = slideAction(60);
    once->startWithTarget(root);
    once->gotoFrameAndPlay(10, 20, false);
    EXPECT_FLOAT_EQ(root->getPositionX(), 100.0f);
    for (int i = 0; i < 20 && once->isPlaying(); ++i)
    {
        once->step(1.0f / 60.0f);
    }
    EXPECT_FALSE(once->isPlaying());
    // The last step poses at the end frame, give or take the float frame interval's rounding.
    const float held = root->getPositionX();
    EXPECT_NEAR(held, 200.0f, 10.0f);
    once->step(1.0f);
    EXPECT_FLOAT_EQ(root->getPositionX(), held);
}

// One event frame fires once per pass of the play head: once over 25 frames of a long
// action, and at the start, the middle and the end frame of every loop of a short one.
TEST_F(ActionTimelineTest, EventFramesFireOncePerPass)
{
    SGNode* root = taggedNode(0);
    ActionTimeline* once = ActionTimeline::create();
    once->setDuration(60);
    once->addTimeline(eventTrack({5}));
    recordEvents(once);
    once->startWithTarget(root);
    once->gotoFrameAndPlay(0, false);
    for (int i = 0; i < 25; ++i)
    {
        once->step(1.0f / 60.0f);
    }
    EXPECT_EQ(takeFrameEvents(), "5");

    // Each loop runs frames 1 to 10 after the play head goes back to frame 0.
    ActionTimeline* looping = ActionTimeline::create();
    looping->setDuration(10);
    looping->addTimeline(eventTrack({0, 5, 10}));
    recordEvents(looping);
    looping->startWithTarget(root);
    looping->gotoFrameAndPlay(0, true);
    EXPECT_EQ(takeFrameEvents(), "0");
    for (int i = 0; i < 30; ++i)
    {
        looping->step(1.0f / 60.0f);
    }
    EXPECT_EQ(takeFrameEvents(), "5, 10, 0, 5, 10, 0, 5, 10");

    // A goto that lands on an event's frame fires it; one between frames fires nothing.
    looping->gotoFrameAndPause(5);
    looping->gotoFrameAndPause(7);
    EXPECT_EQ(takeFrameEvents(), "5");
}

TEST_F(ActionTimelineTest, NothingAdvancesWithoutDurationOrTracks)
{
    SGNode* root = taggedNode(1);
    ActionTimeline* noDuration = slideAction(0);
    noDuration->startWithTarget(root);
    noDuration->gotoFrameAndPlay(0, 30, true);
    noDuration->step(0.25f);
    EXPECT_EQ(noDuration->getCurrentFrame(), 0);

    ActionTimeline* noTracks = ActionTimeline::create();
    noTracks->setDuration(30);
    noTracks->gotoFrameAndPlay(0);
    noTracks->step(0.25f);
    EXPECT_EQ(noTracks->getCurrentFrame(), 0);
}

TEST_F(ActionTimelineTest, PauseKeepsEndAndLoopAndCurrentFrameStaysInRange)
{
    ActionTimeline* action = slideAction(60);
    action->gotoFrameAndPlay(0, 30, 0, true);
    action->gotoFrameAndPause(5);
    EXPECT_FALSE(action->isPlaying());
    EXPECT_EQ(action->getStartFrame(), 5);
    EXPECT_EQ(action->getEndFrame(), 30);

    struct Case
    {
        int index;
        int kept;
    };
    const Case cases[] = {{4, 5}, {5, 5}, {17, 17}, {30, 30}, {31, 30}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        action->setCurrentFrame(c.index);
        EXPECT_EQ(action->getCurrentFrame(), c.kept);
    }
    // Looping stayed on through the pause: playing on wraps instead of stopping.
    SGNode* root = taggedNode(1);
    action->startWithTarget(root);
    action->resume();
    action->step(0.5f);
    EXPECT_TRUE(action->isPlaying());
}

TEST_F(ActionTimelineTest, TracksAreAddedOnceAndBoundByTagDepthFirst)
{
    ActionTimeline* action = ActionTimeline::create();
    Timeline* first = slideTrack(1);
    action->addTimeline(first);
    action->addTimeline(first);
    Timeline* orphan = slideTrack(9);
    action->addTimeline(orphan);
    EXPECT_EQ(action->getTimelines().size(), 2u);
    EXPECT_EQ(first->getActionTimeline(), action);

    SGNode* root = taggedNode(0);
    SGNode* upper = taggedNode(1);
    SGNode* lower = taggedNode(1);
    root->addChild(upper);
    upper->addChild(lower);
    action->startWithTarget(root);
    EXPECT_EQ(first->getNode(), lower);
    EXPECT_EQ(orphan->getNode(), nullptr);
    // The track without a node is skipped.
    action->setDuration(60);
    action->gotoFrameAndPlay(0);
    action->step(0.5f);
    EXPECT_FLOAT_EQ(lower->getPositionX(), 290.0f);

    // Run on another tree, a track whose tag it lacks lets go of the first tree's node.
    action->startWithTarget(taggedNode(9));
    EXPECT_EQ(first->getNode(), nullptr);
    EXPECT_NE(orphan->getNode(), nullptr);

    action->removeTimeline(first);
    EXPECT_EQ(first->getActionTimeline(), nullptr);
    EXPECT_EQ(action->getTimelines().size(), 1u);
}

TEST_F(ActionTimelineTest, CloneIsIndependentOfTheOriginal)
{
    ActionTimeline* action = slideAction(60);
    action->setTimeSpeed(2.0f);
    action->gotoFrameAndPlay(3, 30, false);
    ActionTimeline* copy = action->clone();
    EXPECT_EQ(copy->getDuration(), 60);
    EXPECT_EQ(copy->getTimeSpeed(), 2.0f);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->getEndFrame(), 0);
    ASSERT_EQ(copy->getTimelines().size(), 1u);
    EXPECT_NE(copy->getTimelines()[0].get(), action->getTimelines()[0].get());
    EXPECT_EQ(copy->getTimelines()[0]->getActionTimeline(), copy);

    const Retained<SGObject> copied = Retained<SGObject>::adopt(action->copy());
    auto* asAction = dynamic_cast<ActionTimeline*>(copied.get());
    ASSERT_NE(asAction, nullptr);
    EXPECT_EQ(asAction->getTimelines().size(), 1u);
    EXPECT_EQ(action->reverse(), nullptr);
}

// The tracks hold the nodes they animate: a child removed and released while the action runs
// on the root is still there for them to write to.
TEST_F(ActionTimelineTest, TracksNeverWriteToAFreedNode)
{
    SGNode* root = taggedNode(0);
    root->retain();
    root->onEnter();
    SGNode* child = taggedNode(1);
    root->addChild(child);
    ActionTimeline* action = slideAction(60);
    root->runAction(action);
    action->gotoFrameAndPlay(0);
    runFrames(2, 1.0f / 60.0f);
    root->removeChild(child, true);
    drainPool();
    runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(action->getTimelines()[0]->getNode()->retainCount(), 1u);
    root->onExit();
    root->cleanup();
    root->release();
}

TEST_F(ActionTimelineTest, AListenerMayStopTheActionWhileItSteps)
{
    SGNode* root = taggedNode(0);
    root->retain();
    root->onEnter();
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(30);
    action->addTimeline(eventTrack({1, 2}, 0));
    action->addTimeline(eventTrack({1}, 0));
    root->runAction(action);
    action->gotoFrameAndPlay(0);
    // From here the action manager holds the only reference to the action.
    drainPool();
    action->setFrameEventCallFunc([&](Frame* frame) {
        events.push_back(static_cast<EventFrame*>(frame)->getEvent());
        action->removeTimeline(frame->getTimeline());
        root->stopAllActions();
    });
    runFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(takeFrameEvents(), "1");
    root->onExit();
    root->release();
}

} // namespace
} // namespace engine2d::test
