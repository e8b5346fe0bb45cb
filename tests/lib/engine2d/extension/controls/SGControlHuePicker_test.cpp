/*
 * Checks how the hue ring turns a touch into an angle and an angle into a knob position. Touches
 * go through the scene to the hue picker of a composite, and a target logs its value changes as "h
 * 256". Setting the hue from code moves the knob along the same circle but logs nothing. The last
 * test builds a picker on its own to check where its sprites go and when creation fails.
 */
#include "extension/controls/SGControlColourPicker.h"
#include "extension/controls/SGControlHuePicker.h"

#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "lib/engine2d/extension/controls/picker_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::ControlEventTarget;
using Lines = std::vector<std::string>;

namespace
{

// The hue picker inside a composite picker, whose ring centres on (-10, 0) of the hue
// picker's space with the knob running 65 points from the centre.
class HuePickerTest : public engine2d_test::PickerSceneTest
{
protected:
    void SetUp() override
    {
        PickerSceneTest::SetUp();
        picker = composite->getHuePicker();
        picker->addTargetWithActionForControlEvents(&target, ControlEventTarget::action(),
                                                    SGControlEventValueChanged);
    }

    SGPoint knob() const
    {
        return picker->getSlider()->getPosition();
    }

    std::vector<std::string> events;
    ControlEventTarget target{events, "h"};
    SGControlHuePicker* picker = nullptr;
};

TEST_F(HuePickerTest, TouchesOnTheRingSetTheHueFromTheirAngle)
{
    struct Case
    {
        const char* name;
        SGPoint offset; // from the ring's centre
        bool isOnRing;
        float hue;
    };
    // Hue is 0 at the left of the centre and grows counter-clockwise, so below is 90 and right is
    // 180. The lower left offset is 70 * cos 45° = 49.4975 on both axes, giving 45. The distance
    // alone decides a hit: 70 is on the ring, while 20, 59 and 80 are off it.
    const Case cases[] = {
        {"right of the centre", {70, 0}, true, 180},
        {"below", {0, -70}, true, 90},
        {"above", {0, 70}, true, 270},
        {"lower left", {-49.4975f, -49.4975f}, true, 45},
        {"inner edge is off", {59, 0}, false, 0},
        {"outer edge is off", {0, 80}, false, 0},
        {"inside the ring", {20, 0}, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Back to 0 before each touch, so that a miss reads 0 and a hit has to change the value;
        // the log then starts empty.
        picker->setHue(0);
        events.clear();
        const SGPoint point(kCentreX + c.offset.x, kCentreY + c.offset.y);
        touchBeginAt(point);
        touchEndAt(point);
        EXPECT_EQ(events, c.isOnRing ? Lines{"h 256"} : Lines{});
        EXPECT_NEAR(picker->getHue(), c.hue, 0.01);
        // The percentage is a fraction of the full turn, not a number up to 100: hue 45 gives
        // 0.125.
        EXPECT_NEAR(picker->getHuePercentage(), c.hue / 360, 1e-4);
    }
}

TEST_F(HuePickerTest, KnobRunsCounterClockwiseFromTheLeft)
{
    struct Case
    {
        float hue;
        SGPoint knob;
    };
    // The centre (-10, 0) and the radius 65 give the points: hue 90 is straight below at (-10,
    // -65), and 180 is at -10 + 65 = 55. Hue 360 shares its point with 0.
    const Case cases[] = {
        {0, {-75, 0}}, {90, {-10, -65}}, {180, {55, 0}}, {270, {-10, 65}}, {360, {-75, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hue);
        picker->setHue(c.hue);
        EXPECT_NEAR(knob().x, c.knob.x, 1e-3);
        EXPECT_NEAR(knob().y, c.knob.y, 1e-3);
    }
    picker->setHuePercentage(0.25f);
    EXPECT_FLOAT_EQ(picker->getHue(), 90);
    EXPECT_TRUE(events.empty()); // code moves the knob without events
}

TEST_F(HuePickerTest, DragFollowsTheRingAndIgnoresPointsOffIt)
{
    touchBeginAt(SGPoint(kCentreX + 70, kCentreY));
    step();
    touchMoveTo(SGPoint(kCentreX, kCentreY - 70));
    step();
    touchMoveTo(SGPoint(kCentreX, kCentreY - 20)); // inside the ring: ignored
    step();
    EXPECT_NEAR(picker->getHue(), 90, 0.01);
    touchCancelAt(SGPoint(kCentreX, kCentreY - 20));
    step();
    // A cancelled drag keeps the hue last announced; the picker has no pressed look to undo.
    EXPECT_NEAR(picker->getHue(), 90, 0.01);
    // One event comes from the first touch and one from the move to hue 90. The ignored move and
    // the cancel add none.
    EXPECT_EQ(events, (Lines{"h 256", "h 256"}));
    EXPECT_EQ(picker->getSlider()->getOpacity(), 255);
}

TEST_F(HuePickerTest, DisabledPickerDimsItsKnobAndTakesNoTouch)
{
    picker->setEnabled(false);
    EXPECT_EQ(picker->getSlider()->getOpacity(), 128);
    // The same point sets hue 180 on an enabled picker, so an empty log shows that the touch was
    // refused.
    touchBeginAt(SGPoint(kCentreX + 70, kCentreY));
    touchEndAt(SGPoint(kCentreX + 70, kCentreY));
    EXPECT_TRUE(events.empty());
    picker->setEnabled(true);
    EXPECT_EQ(picker->getSlider()->getOpacity(), 255);
}

TEST_F(HuePickerTest, CreatePutsItsSpritesInTheTargetOrFails)
{
    SGNode* holder = SGNode::create();
    SGControlHuePicker* standalone = SGControlHuePicker::create(holder, SGPoint(5, 7));
    ASSERT_NE(standalone, nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 2u);
    EXPECT_EQ(standalone->getBackground()->getParent(), holder);
    EXPECT_TRUE(standalone->getStartPos().equals(SGPoint(5, 7)));
    // The knob starts on the left edge, half way up, until a hue is set.
    EXPECT_TRUE(standalone->getSlider()->getPosition().equals(SGPoint(5, 7 + 80)));

    EXPECT_EQ(SGControlHuePicker::create(nullptr, SGPoint(0, 0)), nullptr);
    SGSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    SGNode* empty = SGNode::create();
    EXPECT_EQ(SGControlHuePicker::create(empty, SGPoint(0, 0)), nullptr);
    // A failed create must leave the target node as it was, with no sprite left behind.
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

} // namespace
