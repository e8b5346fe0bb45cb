/*
 * Drives the two progress actions by hand, without a scheduler, and checks the percentage they
 * leave on a progress timer. A helper starts the action on a timer and collects the percentage
 * after each update, so an expectation reads as a list of values over time. The second test gives
 * the same actions a node of another kind.
 */
#include "core/misc_nodes/SGProgressTimer.h"
#include "core/progress_actions/SGProgressFromTo.h"
#include "core/progress_actions/SGProgressTo.h"
#include "core/sprite_nodes/SGSprite.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine2d;
using engine2d_test::SpriteSceneTest;

namespace
{

class ProgressActionTest : public SpriteSceneTest
{
protected:
    SGProgressTimer* makeTimer(float percentage)
    {
        SGProgressTimer* timer = SGProgressTimer::create(SGSprite::createWithTexture(
            makeTexture(2, 2, [](int, int) { return engine2d_test::kWhite; })));
        timer->setPercentage(percentage);
        return timer;
    }

    // The timer's percentage after the action's update at each time.
    static std::vector<float> run(SGActionInterval* action, SGProgressTimer* timer,
                                  const std::vector<float>& times)
    {
        // Times are fractions of the whole run from 0 to 1, whatever the action's duration.
        // Starting comes first because SGProgressTo takes its start value from the timer.
        action->startWithTarget(timer);
        std::vector<float> seen;
        for (float time : times)
        {
            action->update(time);
            seen.push_back(timer->getPercentage());
        }
        return seen;
    }
};

TEST_F(ProgressActionTest, RunThePercentage)
{
    using Percentages = std::vector<float>;
    // A full timer starts again from empty.
    EXPECT_EQ(run(SGProgressTo::create(1.0f, 100.0f), makeTimer(100.0f), {0.0f, 0.5f, 1.0f}),
              (Percentages{0.0f, 50.0f, 100.0f}));
    // Starts at the timer's own 20: halfway is 20 + 0.5 × (40 - 20) = 30.
    EXPECT_EQ(run(SGProgressTo::create(1.0f, 40.0f), makeTimer(20.0f), {0.0f, 0.5f, 1.0f}),
              (Percentages{20.0f, 30.0f, 40.0f}));
    SGProgressFromTo* fromTo = SGProgressFromTo::create(2.0f, 20.0f, 80.0f);
    EXPECT_EQ(run(fromTo, makeTimer(0.0f), {0.0f, 1.0f}), (Percentages{20.0f, 80.0f}));
    SGActionInterval* reversed = fromTo->reverse();
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f);
    EXPECT_EQ(run(reversed, makeTimer(0.0f), {0.0f, 0.5f, 1.0f}),
              (Percentages{80.0f, 50.0f, 20.0f}));
    // The copy belongs to the caller, hence the release below; halfway between 20 and 80 is 50.
    auto* copy = static_cast<SGProgressFromTo*>(fromTo->copy());
    EXPECT_EQ(run(copy, makeTimer(0.0f), {0.5f}), (Percentages{50.0f}));
    copy->release();
    // The start value comes from the timer at launch, so this action has no known way back and
    // gives null.
    EXPECT_EQ(SGProgressTo::create(1.0f, 5.0f)->reverse(), nullptr);
}

TEST_F(ProgressActionTest, OtherTargetsAreLeftAlone)
{
    SGNode* node = SGNode::create();
    // There are no expectations: the test passes when start, update and stop return on a node
    // without a percentage. The casts give the list one element type.
    for (SGActionInterval* action :
         {static_cast<SGActionInterval*>(SGProgressTo::create(1, 50)),
          static_cast<SGActionInterval*>(SGProgressFromTo::create(1, 0, 50))})
    {
        action->startWithTarget(node);
        action->update(0.5f);
        action->stop();
    }
}

} // namespace
