/*
 * Tests a stepper by tapping and holding its two halves and checking the value, the label colours
 * and the events sent. Time passes only through step(), which runs frames at 60 per second, so the
 * repeat while holding is checked by counting frames. Releasing a touch makes a step of its own,
 * while cancelling it does not.
 */
#include "extension/controls/SGControlStepper.h"

#include "lib/engine2d/extension/controls/control_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::ControlEventTarget;

namespace
{

// Label colours for a direction in which the value can still move and for one in which it cannot.
constexpr sgColor3B kPossible{55, 55, 55};
constexpr sgColor3B kImpossible{147, 147, 147};

// Two 40 × 30 halves from x = 20, y = 60: minus at x 20–60, plus at 60–100.
class ControlStepperTest : public engine2d_test::ControlSceneTest
{
protected:
    void SetUp() override
    {
        ControlSceneTest::SetUp();
        stepper = SGControlStepper::create(SGSprite::create(imageFile("m.png", 40, 30).c_str()),
                                           SGSprite::create(imageFile("p.png", 40, 30).c_str()));
        ASSERT_NE(stepper, nullptr);
        stepper->setPosition(SGPoint(20, 60));
        scene->addChild(stepper);
        stepper->addTargetWithActionForControlEvents(&target, ControlEventTarget::action(),
                                                     SGControlEventValueChanged);
        step();
    }

    void tap(float x)
    {
        touchBegin(x, 75);
        touchEnd(x, 75);
    }

    static constexpr float kMinusX = 40;
    static constexpr float kPlusX = 80;
    std::vector<std::string> events;
    ControlEventTarget target{events, "s"};
    SGControlStepper* stepper = nullptr;
};

TEST_F(ControlStepperTest, TapsStepAndClampOrWrap)
{
    // The value starts at its minimum of 0, so minus has nowhere to go.
    EXPECT_EQ(stepper->getMinusLabel()->getColor(), kImpossible);
    tap(kPlusX);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 1);
    EXPECT_EQ(stepper->getMinusLabel()->getColor(), kPossible);

    stepper->setValue(100);
    tap(kPlusX);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 100);
    EXPECT_EQ(stepper->getPlusLabel()->getColor(), kImpossible);

    stepper->setWraps(true);
    tap(kPlusX);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 0);
    EXPECT_EQ(stepper->getPlusLabel()->getColor(), kPossible);
}

TEST_F(ControlStepperTest, AtTheMinimumHoldingMinusDoesNotRepeatButATapSends)
{
    touchBegin(kMinusX, 75);
    // One second, well past the first repeat tick at 0.45 s, yet nothing is sent. The release then
    // sends one event even though the value stays 0.
    step(60);
    EXPECT_TRUE(events.empty());
    touchEnd(kMinusX, 75);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 0);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ControlStepperTest, HoldingRepeatsSlowlyThenOnEveryTick)
{
    touchBegin(kPlusX, 75);
    // The first tick comes 0.45 s after the touch, then one every 0.15 s: 13 ticks take
    // 0.45 + 12 × 0.15 = 2.25 s, 135 frames; stop before the fourteenth.
    step(139);
    // Thirteen ticks make only five steps, because the early ticks do not all count. The release
    // adds the sixth, and the 30 frames after it would hold several ticks if the timer were still
    // running.
    EXPECT_DOUBLE_EQ(stepper->getValue(), 5);
    touchEnd(kPlusX, 75);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 6);
    step(30);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 6);
}

TEST_F(ControlStepperTest, CancelStopsTheRepeatWithoutAFinalStep)
{
    touchBegin(kPlusX, 75);
    // 30 frames are 0.5 s: past the first tick at 0.45 s and before the second at 0.6 s, so
    // exactly one step has been made.
    step(30);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 1);
    touchCancel(kPlusX, 75);
    step(120);
    EXPECT_DOUBLE_EQ(stepper->getValue(), 1);
    EXPECT_EQ(stepper->getPlusSprite()->getColor(), (sgColor3B{255, 255, 255}));
}

} // namespace
