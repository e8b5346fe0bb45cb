#include "extension/controls/SGControlSwitch.h"

#include "core/image/png_writer.h"
#include "lib/engine2d/extension/controls/control_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::ControlEventTarget;
using engine2d_test::Rgba8;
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

// The strip as drawn: a green on image and a red off image (50 × 20 each) slide under a 60 × 20
// mask whose five leftmost columns are transparent, with a blue thumb (30 × 20) on top. The
// switch spans x 34 to 94 and y 54 to 74; strip point x lies at surface x 34 + x.
class SwitchStripProbeTest : public engine2d_test::ControlSceneTest
{
protected:
    void SetUp() override
    {
        ControlSceneTest::SetUp();
        std::vector<std::uint8_t> maskPixels;
        for (int y = 0; y < 20; ++y)
        {
            for (int x = 0; x < 60; ++x)
            {
                const std::uint8_t alpha = x < 5 ? 0 : 255;
                maskPixels.insert(maskPixels.end(), {255, 255, 255, alpha});
            }
        }
        const std::string maskPath = folder.file("mask.png");
        ASSERT_TRUE(writePngRgba8(maskPath, maskPixels.data(), 60, 20));
        control = SGControlSwitch::create(
            SGSprite::create(maskPath.c_str()),
            SGSprite::create(imageFile("on.png", 50, 20, engine2d_test::kGreen).c_str()),
            SGSprite::create(imageFile("off.png", 50, 20, engine2d_test::kRed).c_str()),
            SGSprite::create(imageFile("thumb.png", 30, 20, engine2d_test::kBlue).c_str()));
        ASSERT_NE(control, nullptr);
        control->setPosition(SGPoint(64, 64));
        scene->addChild(control);
        step();
        background = readPixel(5, 5);
    }

    testing::AssertionResult stripPixel(float stripX, Rgba8 expected)
    {
        return pixelNear(static_cast<int>(34 + stripX), 64, expected, 8);
    }

    static constexpr Rgba8 kOn{0, 255, 0, 255};
    static constexpr Rgba8 kOff{255, 0, 0, 255};
    static constexpr Rgba8 kThumb{0, 0, 255, 255};
    SGControlSwitch* control = nullptr;
    Rgba8 background;
};

TEST_F(SwitchStripProbeTest, StripShowsThroughTheMaskAtOnAndOff)
{
    // On: the on image fills the strip up to x 50, the thumb sits at 35 to 65.
    EXPECT_TRUE(stripPixel(2, background)); // the mask hides the strip here
    EXPECT_TRUE(stripPixel(16, kOn));
    EXPECT_TRUE(stripPixel(32, kOn));
    EXPECT_TRUE(stripPixel(45, kThumb));
    EXPECT_TRUE(stripPixel(63, kThumb)); // the thumb is drawn past the mask

    control->setOn(false);
    step();
    // Off: the strip moved 35 to the left, the thumb now at 0 to 30.
    EXPECT_TRUE(stripPixel(2, kThumb));
    EXPECT_TRUE(stripPixel(40, kOff));
    EXPECT_TRUE(stripPixel(56, kOff));
    EXPECT_TRUE(pixelNear(96, 64, background));
}

TEST_F(SwitchStripProbeTest, StripIsRedrawnOnEveryFrameOfTheSlide)
{
    control->setOn(false, true);
    step(); // the slide starts on the next frame
    for (int frame = 0; frame < 4; ++frame)
    {
        step();
        const float slider = control->getSwitchSprite()->getSliderXPosition();
        SCOPED_TRACE(slider);
        ASSERT_GT(slider, -35);
        ASSERT_LT(slider, 0);
        // The images meet at 50 + slider, under the middle of the thumb.
        const float seam = 50 + slider;
        if (seam - 20 >= 6)
        {
            EXPECT_TRUE(stripPixel(seam - 20, kOn));
        }
        if (seam + 20 <= 58)
        {
            EXPECT_TRUE(stripPixel(seam + 20, kOff));
        }
        EXPECT_TRUE(stripPixel(seam, kThumb));
    }
}

} // namespace
