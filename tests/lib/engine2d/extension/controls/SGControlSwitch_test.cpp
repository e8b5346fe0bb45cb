#include "extension/controls/SGControlSwitch.h"

#include "lib/engine2d/extension/controls/control_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::ControlEventTarget;
using Lines = std::vector<std::string>;

namespace
{

// A 60 × 20 switch centred on (64, 64), so its left edge is at x = 34; on and off images 50
// wide, thumb 30 wide: the off position is 15 − 50 = −35.
class ControlSwitchTest : public engine2d_test::ControlSceneTest
{
protected:
    void SetUp() override
    {
        ControlSceneTest::SetUp();
        control = SGControlSwitch::create(sprite("mask.png", 60, 20), sprite("on.png", 50, 20),
                                          sprite("off.png", 50, 20), sprite("thumb.png", 30, 20));
        ASSERT_NE(control, nullptr);
        control->setPosition(SGPoint(64, 64));
        scene->addChild(control);
        control->addTargetWithActionForControlEvents(&target, ControlEventTarget::action(),
                                                     SGControlEventValueChanged);
        step();
    }

    SGSprite* sprite(const char* name, int width, int height)
    {
        return SGSprite::create(imageFile(name, width, height).c_str());
    }

    float sliderX() const
    {
        return control->getSwitchSprite()->getSliderXPosition();
    }

    static constexpr float kLeft = 34;
    std::vector<std::string> events;
    ControlEventTarget target{events, "w"};
    SGControlSwitch* control = nullptr;
};

TEST_F(ControlSwitchTest, TapTogglesAndSlidesInAFifthOfASecond)
{
    EXPECT_TRUE(control->isOn());
    EXPECT_FLOAT_EQ(control->getSwitchSprite()->getOffPosition(), -35);
    EXPECT_FLOAT_EQ(control->getSwitchSprite()->getOnPosition(), 0);

    touchBegin(64, 64);
    touchEnd(64, 64);
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(events, (Lines{"w 256"}));
    step(6);
    EXPECT_GT(sliderX(), -35);
    EXPECT_LT(sliderX(), 0);
    step(10);
    EXPECT_FLOAT_EQ(sliderX(), -35);

    control->setOn(false); // unchanged, still one event
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ControlSwitchTest, DragIsClampedAndTheFingerDecidesTheSide)
{
    touchBegin(kLeft + 40, 64);
    touchMove(kLeft - 100, 64);
    EXPECT_FLOAT_EQ(sliderX(), -35);
    touchMove(kLeft + 100, 64);
    EXPECT_FLOAT_EQ(sliderX(), 0);
    EXPECT_TRUE(events.empty()); // a drag sends nothing by itself

    touchMove(kLeft + 10, 64);
    touchEnd(kLeft + 30, 64); // exactly half the width
    EXPECT_TRUE(control->isOn());
    EXPECT_TRUE(control->hasMoved());
    EXPECT_EQ(events, (Lines{"w 256"}));
}

TEST_F(ControlSwitchTest, CancelSlidesBackAndSendsNothing)
{
    touchBegin(kLeft + 40, 64);
    touchMove(kLeft + 10, 64);
    touchCancel(kLeft + 10, 64);
    step(20);
    EXPECT_TRUE(control->isOn());
    EXPECT_FLOAT_EQ(sliderX(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(control->getSwitchSprite()->getThumbSprite()->getColor(),
              (sgColor3B{255, 255, 255}));
}

TEST_F(ControlSwitchTest, DisablingDimsWithoutChangingTheState)
{
    control->setEnabled(false);
    EXPECT_EQ(control->getSwitchSprite()->getOpacity(), 128);
    EXPECT_EQ(control->getState(), SGControlStateNormal);
    touchBegin(64, 64);
    touchEnd(64, 64);
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(SGControlSwitch::create(SGSprite::create(), nullptr, nullptr, nullptr), nullptr);
}

} // namespace
