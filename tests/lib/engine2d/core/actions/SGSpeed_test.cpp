/*
 * Checks the speed wrapper, which passes scaled time to an inner action, together with the scale
 * action used inside it. Frame lengths are binary fractions, so the elapsed times add up exactly.
 */
#include "core/actions/SGSpeed.h"

#include "core/actions/SGScaleTo.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

using namespace engine2d;
using engine2d::test::RuntimeTest;

namespace
{

class SpeedTest : public RuntimeTest
{
};

// At speed 2 a frame of 0.125 s advances the inner action by 0.25 s. Going from scale 1 to 3 in
// one second, that adds 0.5 per frame.
TEST_F(SpeedTest, RunsTheInnerActionFaster)
{
    SGNode* node = makeNode("n");
    node->onEnter();
    SGSpeed* speed = SGSpeed::create(SGScaleTo::create(1.0f, 3.0f), 2.0f);
    node->runAction(speed);
    runFrames(1, 0.125f); // the inner action's first step only starts it
    const float expected[] = {1.5f, 2.0f, 2.5f, 3.0f};
    for (float scale : expected)
    {
        runFrames(1, 0.125f);
        EXPECT_FLOAT_EQ(node->getScale(), scale);
    }
    // Done after 0.5 s: stopped and removed.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->onExit();
}

// The inner action is copied too, because it holds the elapsed time. The action on a has had three
// frames after its starting one, 1 + 3 * 0.5 = 2.5, and the copy on b only one, 1.5.
TEST_F(SpeedTest, CopiesRunOnTheirOwn)
{
    SGNode* a = makeNode("a");
    SGNode* b = makeNode("b");
    a->onEnter();
    b->onEnter();
    SGSpeed* speed = SGSpeed::create(SGScaleTo::create(1.0f, 3.0f), 2.0f);
    speed->setTag(4);
    auto* copy = static_cast<SGSpeed*>(speed->copy());
    EXPECT_EQ(copy->getTag(), 4);
    EXPECT_FLOAT_EQ(copy->getSpeed(), 2.0f);
    EXPECT_NE(copy->getInnerAction(), speed->getInnerAction());
    a->runAction(speed);
    runFrames(2, 0.125f);
    b->runAction(copy);
    copy->release();
    runFrames(2, 0.125f);
    EXPECT_FLOAT_EQ(a->getScale(), 2.5f);
    EXPECT_FLOAT_EQ(b->getScale(), 1.5f);
    a->onExit();
    b->onExit();
}

TEST_F(SpeedTest, RefusesWhatItCannotRun)
{
    EXPECT_EQ(SGSpeed::create(nullptr, 2.0f), nullptr);
    // A scale-to has no reverse, so neither has a speed around it.
    EXPECT_EQ(SGSpeed::create(SGScaleTo::create(1.0f, 2.0f), 2.0f)->reverse(), nullptr);
}

// The duration is raised to a tiny positive value, so progress can be computed by division. The
// first step only starts the action and the second passes the end.
TEST_F(SpeedTest, AZeroDurationEndsOnTheSecondStep)
{
    SGNode* node = makeNode("n");
    node->onEnter();
    SGScaleTo* scale = SGScaleTo::create(0.0f, 4.0f);
    EXPECT_GT(scale->getDuration(), 0.0f);
    node->runAction(scale);
    runFrames(1, 0.125f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f); // progress 0, whatever the frame's length
    runFrames(1, 0.125f);
    EXPECT_FLOAT_EQ(node->getScale(), 4.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->onExit();
}

// One frame starts the copy and two of 0.25 s complete its 0.5 s, with different end values for x
// and y.
TEST_F(SpeedTest, ScaleToCopiesKeepTheirEndScales)
{
    SGScaleTo* scale = SGScaleTo::create(0.5f, 2.0f, 3.0f);
    scale->setTag(9);
    auto* copy = static_cast<SGScaleTo*>(scale->copy());
    SGNode* node = makeNode("n");
    node->onEnter();
    node->runAction(copy);
    copy->release();
    EXPECT_EQ(node->getActionByTag(9), copy);
    runFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
    node->onExit();
}

} // namespace
