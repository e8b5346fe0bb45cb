/*
 * Checks the disc that picks saturation and brightness, in both directions. A touch on the disc
 * moves the knob to the finger, derives both values from its place in the picking box and logs "d
 * 256"; values set from code place the knob without an event. The disc is larger than the box, so
 * points between the two take the nearest values the box allows. The hue affects just the disc's
 * own colour.
 */
#include "extension/controls/SGControlColourPicker.h"
#include "extension/controls/SGControlSaturationBrightnessPicker.h"

#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "lib/engine2d/extension/controls/picker_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::ControlEventTarget;
using Lines = std::vector<std::string>;

namespace
{

// The disc inside a composite picker: radius 60 about (-10, 0), the picking box from (-35, -25)
// 60 points wide (saturation runs from 1 at its left edge to 0 at its right, brightness from 0
// at its bottom to 1 at its top).
class SaturationBrightnessPickerTest : public engine2d_test::PickerSceneTest
{
protected:
    void SetUp() override
    {
        PickerSceneTest::SetUp();
        picker = composite->getColourPicker();
        picker->addTargetWithActionForControlEvents(&target, ControlEventTarget::action(),
                                                    SGControlEventValueChanged);
    }

    SGPoint knob() const
    {
        return picker->getSlider()->getPosition();
    }

    std::vector<std::string> events;
    ControlEventTarget target{events, "d"};
    SGControlSaturationBrightnessPicker* picker = nullptr;
};

TEST_F(SaturationBrightnessPickerTest, TouchesInTheDiscPickFromTheBox)
{
    struct Case
    {
        const char* name;
        SGPoint point;
        bool isOnDisc;
        float saturation;
        float brightness;
    };
    // A hit needs a distance under 60 from (-10, 0): x = 49 is 59 away and counts, x = 51 is 61
    // away and does not. The values come from the place in the box: (-10, 35) gives saturation 1 -
    // 25 / 60 = 35 / 60 and brightness 60 / 60 = 1. To the right, the offset stops at 59, which
    // leaves 1 / 60.
    const Case cases[] = {
        {"box left edge", {kBoxLeft, 0}, true, 1, 25 / kBoxSize},
        {"box top edge", {-10, kBoxBottom + kBoxSize}, true, 35 / kBoxSize, 1},
        {"box bottom left", {kBoxLeft, kBoxBottom}, true, 1, 0},
        {"left of the box", {-60, 0}, true, 1, 25 / kBoxSize},
        // The box ends one point short on the right, so saturation never quite reaches 0.
        {"right of the box", {40, 0}, true, 1 / kBoxSize, 25 / kBoxSize},
        {"just inside the rim", {49, 0}, true, 1 / kBoxSize, 25 / kBoxSize},
        {"outside the disc", {51, 0}, false, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both values start at 0.5, so a touch that misses the disc shows as values left
        // unchanged.
        picker->updateSliderWithHSV(HSV{0, 0.5, 0.5});
        ASSERT_FLOAT_EQ(picker->getSaturation(), 0.5f);
        events.clear();
        touchBeginAt(c.point);
        touchEndAt(c.point);
        EXPECT_EQ(events, c.isOnDisc ? Lines{"d 256"} : Lines{});
        EXPECT_NEAR(picker->getSaturation(), c.saturation, 1e-5);
        EXPECT_NEAR(picker->getBrightness(), c.brightness, 1e-5);
        if (c.isOnDisc)
        {
            // This holds outside the box too: at (-60, 0) the values are limited to the box but
            // the knob is not.
            EXPECT_TRUE(knob().equals(c.point)); // the knob goes where the finger is
        }
    }
}

TEST_F(SaturationBrightnessPickerTest, KnobFollowsCodeAndStaysOnTheDisc)
{
    picker->updateSliderWithHSV(HSV{0, 1, 1});
    EXPECT_TRUE(knob().equals(SGPoint(kBoxLeft, kBoxBottom + kBoxSize)));
    EXPECT_FLOAT_EQ(picker->getSaturation(), 1);
    EXPECT_FLOAT_EQ(picker->getBrightness(), 1);

    // Far outside: the knob is pulled back onto the rim along the same direction.
    picker->updateSliderWithHSV(HSV{0, -1, 2});
    // Saturation -1 and brightness 2 ask for x = -35 + 60 * 2 = 85 and y = -25 + 60 * 2 = 95,
    // which is (95, 95) from the centre. Pulled back to radius 60, both offsets stay equal, at
    // about 42.43.
    const SGPoint rim = knob();
    EXPECT_NEAR(std::hypot(rim.x - kCentreX, rim.y - kCentreY), 60, 1e-3);
    EXPECT_NEAR(rim.x - kCentreX, rim.y - kCentreY, 1e-3);
    EXPECT_TRUE(events.empty());
}

TEST_F(SaturationBrightnessPickerTest, DiscTakesThePureColourOfTheHue)
{
    struct Case
    {
        double hue;
        sgColor3B colour;
    };
    // Hue 30 is half way from red to yellow, so green is 127.5, cut to 127. At -1 green would fall
    // just below zero and is held at 0, which leaves pure red.
    const Case cases[] = {
        {0, {255, 0, 0}},
        {120, {0, 255, 0}},
        {30, {255, 127, 0}},
        {-1, {255, 0, 0}}, // black's undefined hue: channels limited, never wrapped
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hue);
        // The low saturation and brightness are there to show that they do not reach the disc's
        // colour.
        picker->updateWithHSV(HSV{c.hue, 0.2, 0.3});
        EXPECT_EQ(picker->getBackground()->getColor(), c.colour);
    }
}

TEST_F(SaturationBrightnessPickerTest, DragIgnoresPointsOffTheDiscAndCancelKeepsTheValues)
{
    touchBeginAt(SGPoint(kBoxLeft, 0));
    step();
    touchMoveTo(SGPoint(70, 0)); // off the disc
    step();
    touchMoveTo(SGPoint(-10, kBoxBottom + kBoxSize));
    step();
    touchCancelAt(SGPoint(-10, kBoxBottom + kBoxSize));
    step();
    // The first touch and the move to the top edge log one event each; the point 80 from the
    // centre and the cancel log none.
    EXPECT_EQ(events, (Lines{"d 256", "d 256"}));
    EXPECT_FLOAT_EQ(picker->getBrightness(), 1);

    picker->setEnabled(false);
    EXPECT_EQ(picker->getSlider()->getOpacity(), 128);
    touchBeginAt(SGPoint(kBoxLeft, 0));
    touchEndAt(SGPoint(kBoxLeft, 0));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SaturationBrightnessPickerTest, CreateFailsWithoutTargetOrFrames)
{
    SGNode* holder = SGNode::create();
    SGControlSaturationBrightnessPicker* standalone =
        SGControlSaturationBrightnessPicker::create(holder, SGPoint(0, 0));
    ASSERT_NE(standalone, nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 4u);
    EXPECT_EQ(SGControlSaturationBrightnessPicker::create(nullptr, SGPoint(0, 0)), nullptr);

    // Taking out a single frame is enough to make create fail, even though the other frames are
    // still in the cache.
    SGSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("colourPicker.png");
    SGNode* partial = SGNode::create();
    EXPECT_EQ(SGControlSaturationBrightnessPicker::create(partial, SGPoint(0, 0)), nullptr);
    EXPECT_EQ(partial->getChildrenCount(), 0u); // the disc's layers are taken back out
}

} // namespace
