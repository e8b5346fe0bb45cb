/*
 * Turns a rotary knob with simulated touches and checks that its value, progress arc and thumb
 * rotation agree. The value follows the angle the finger sweeps around the centre between moves,
 * so the first touch sets just the starting direction. Range changes from code and a cancelled
 * touch are covered too.
 */
#include "extension/controls/SGControlPotentiometer.h"

#include "lib/engine2d/extension/controls/control_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;

namespace
{

// A knob of radius 30 centred on (64, 64).
class ControlPotentiometerTest : public engine2d_test::ControlSceneTest
{
protected:
    void SetUp() override
    {
        ControlSceneTest::SetUp();
        knob = SGControlPotentiometer::create(imageFile("track.png", 60, 60).c_str(),
                                              imageFile("progress.png", 60, 60).c_str(),
                                              imageFile("thumb.png", 10, 10).c_str());
        ASSERT_NE(knob, nullptr);
        knob->setPosition(SGPoint(64, 64));
        scene->addChild(knob);
        step();
    }

    SGControlPotentiometer* knob = nullptr;
};

TEST_F(ControlPotentiometerTest, SweepingTheFingerTurnsTheValue)
{
    touchBegin(64, 74); // above the centre
    touchMove(74, 64);  // a quarter turn clockwise
    EXPECT_NEAR(knob->getValue(), 0.25f, 1e-5f);
    EXPECT_NEAR(knob->getProgressTimer()->getPercentage(), 25.0f, 1e-3f);
    EXPECT_NEAR(knob->getThumbSprite()->getRotation(), 90.0f, 1e-3f);

    // Crossing straight down between two moves takes the short way round.
    touchMove(65, 54);
    // The finger goes from offset (1, -10) to (-1, -10), a sweep of 2 * atan(0.1) = 11.42 degrees.
    // Taking the long way round would turn the value back by about 348.58 degrees instead.
    const float before = knob->getValue();
    touchMove(63, 54);
    EXPECT_NEAR(knob->getValue() - before, 11.42f / 360.0f, 1e-3f);
    touchEnd(63, 54);
    EXPECT_FALSE(knob->isSelected());
}

TEST_F(ControlPotentiometerTest, RangeChangesMoveTheValueToTheOtherEnd)
{
    knob->setMinimumValue(0.5f);
    EXPECT_FLOAT_EQ(knob->getValue(), 1);
    // The new maximum lies below the minimum of 0.5, so the minimum moves to 0.25 - 1 = -0.75 and
    // the value goes there with it.
    knob->setMaximumValue(0.25f);
    EXPECT_FLOAT_EQ(knob->getMinimumValue(), -0.75f);
    EXPECT_FLOAT_EQ(knob->getValue(), -0.75f);
}

TEST_F(ControlPotentiometerTest, CancelRestoresTheThumbAndDeselects)
{
    touchBegin(64, 74);
    EXPECT_TRUE(knob->isSelected());
    touchCancel(64, 74);
    EXPECT_FALSE(knob->isSelected());
    EXPECT_EQ(knob->getThumbSprite()->getColor(), (sgColor3B{255, 255, 255}));
    EXPECT_EQ(SGControlPotentiometer::create("missing.png", "missing.png", "missing.png"), nullptr);
}

} // namespace
