/*
 * Checks that the composite picker keeps its colour, its hue ring and its saturation and
 * brightness disc in step. Control runs both ways: a touch on a part changes the composite's
 * colour and sends an event, while setColor moves the knobs and sends none. Two targets, "c" on
 * the composite and "h" on its hue picker, write to one shared log, so the order of events across
 * the two controls can be compared.
 */
#include "extension/controls/SGControlColourPicker.h"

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

class ColourPickerTest : public engine2d_test::PickerSceneTest
{
protected:
    void SetUp() override
    {
        PickerSceneTest::SetUp();
        // The base SetUp has to run first, since it provides the composite. The "h" target is
        // added to a hue picker that the composite already listens to, which is why "c" comes
        // before "h" in the log.
        picker = composite;
        picker->addTargetWithActionForControlEvents(&whole, ControlEventTarget::action(),
                                                    SGControlEventValueChanged);
        picker->getHuePicker()->addTargetWithActionForControlEvents(
            &hue, ControlEventTarget::action(), SGControlEventValueChanged);
    }

    SGPoint hueKnob() const
    {
        return picker->getHuePicker()->getSlider()->getPosition();
    }

    SGPoint discKnob() const
    {
        return picker->getColourPicker()->getSlider()->getPosition();
    }

    std::vector<std::string> events;
    ControlEventTarget whole{events, "c"};
    ControlEventTarget hue{events, "h"};
    SGControlColourPicker* picker = nullptr;
};

TEST_F(ColourPickerTest, StartsAtBlackWithTheKnobsAtTheirOrigins)
{
    EXPECT_TRUE(picker->getContentSize().equals(SGSize(196, 176)));
    const HSV hsv = picker->getHSV();
    EXPECT_EQ(hsv.h, 0);
    EXPECT_EQ(hsv.s, 0);
    EXPECT_EQ(hsv.v, 0);
    EXPECT_NEAR(hueKnob().x, -75, 1e-3); // hue 0: left of the ring
    // Saturation 0, value 0: the bottom right of the picking box.
    EXPECT_TRUE(discKnob().equals(SGPoint(kBoxLeft + kBoxSize, kBoxBottom)));
    EXPECT_EQ(picker->getColor(), (sgColor3B{255, 255, 255})); // the node colour is untouched
}

TEST_F(ColourPickerTest, PickingSetsTheColourAndSendsOneEventAfterThePickersOwn)
{
    // Full saturation and brightness at hue 0: red.
    touchBeginAt(SGPoint(kBoxLeft, kBoxBottom + kBoxSize));
    touchEndAt(SGPoint(kBoxLeft, kBoxBottom + kBoxSize));
    step();
    // The touch hit the top left corner of the box, where saturation and brightness are both 1. It
    // landed on the disc, so the "h" target logs nothing.
    EXPECT_EQ(picker->getColor(), (sgColor3B{255, 0, 0}));
    EXPECT_EQ(events, (Lines{"c 256"}));

    // The ring right of its centre: hue 180, cyan; the disc takes the pure hue.
    events.clear();
    touchBeginAt(SGPoint(kCentreX + 70, kCentreY));
    touchEndAt(SGPoint(kCentreX + 70, kCentreY));
    step();
    EXPECT_NEAR(picker->getHSV().h, 180, 0.01);
    // Saturation and brightness are still 1 from the first pick, so changing the hue alone gives
    // full cyan.
    EXPECT_EQ(picker->getColor(), (sgColor3B{0, 255, 255}));
    EXPECT_EQ(picker->getColourPicker()->getBackground()->getColor(), (sgColor3B{0, 255, 255}));
    // The composite listens first on the hue picker, and sends its own event from there.
    EXPECT_EQ(events, (Lines{"c 256", "h 256"}));
}

TEST_F(ColourPickerTest, SetColorMovesTheKnobsWithoutEvents)
{
    struct Case
    {
        const char* name;
        sgColor3B colour;
        HSV hsv;
        SGPoint hueKnob;
        sgColor3B disc;
    };
    // The hue knob sits at (-10 - 65 * cos h, -65 * sin h). Blue, with h = 240, gives -10 + 32.5 =
    // 22.5 and 56.2917. Black reports hue -1, one degree before the start, which puts the knob 65
    // * sin 1° = 1.1344 above the left point.
    const Case cases[] = {
        {"red", {255, 0, 0}, {0, 1, 1}, {-75, 0}, {255, 0, 0}},
        {"blue", {0, 0, 255}, {240, 1, 1}, {22.5f, 56.2917f}, {0, 0, 255}},
        // Greys have hue 0, not NaN: the knobs stay where they can be drawn.
        {"grey", {102, 102, 102}, {0, 0, 0.4}, {-75, 0}, {255, 0, 0}},
        {"white", {255, 255, 255}, {0, 0, 1}, {-75, 0}, {255, 0, 0}},
        {"black", {0, 0, 0}, {-1, 0, 0}, {-74.99f, 1.1344f}, {255, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        picker->setColor(c.colour);
        EXPECT_EQ(picker->getColor(), c.colour);
        EXPECT_NEAR(picker->getHSV().h, c.hsv.h, 1e-9);
        EXPECT_NEAR(picker->getHSV().s, c.hsv.s, 1e-9);
        EXPECT_NEAR(picker->getHSV().v, c.hsv.v, 1e-9);
        EXPECT_NEAR(hueKnob().x, c.hueKnob.x, 1e-2);
        EXPECT_NEAR(hueKnob().y, c.hueKnob.y, 1e-2);
        EXPECT_EQ(picker->getColourPicker()->getBackground()->getColor(), c.disc);
        // The picked colour does not tint the disc it was picked from.
        EXPECT_EQ(picker->getColourPicker()->getBackground()->getDisplayedColor(), c.disc);
        EXPECT_EQ(picker->getColourPicker()->getOverlay()->getDisplayedColor(),
                  (sgColor3B{255, 255, 255}));
        // Saturation runs against x: 1 lands on the left edge at -35 and 0 on the right edge at
        // 25. The box's farthest corner is about 49.5 from the centre, within the disc's radius of
        // 60, so the knob needs no pulling back here.
        const float saturationX = kBoxLeft + kBoxSize * static_cast<float>(1 - c.hsv.s);
        EXPECT_NEAR(discKnob().x, saturationX, 1e-3);
        EXPECT_NEAR(discKnob().y, kBoxBottom + kBoxSize * c.hsv.v, 1e-3);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(ColourPickerTest, DisablingReachesBothPickers)
{
    picker->setEnabled(false);
    EXPECT_FALSE(picker->getHuePicker()->isEnabled());
    EXPECT_FALSE(picker->getColourPicker()->isEnabled());
    EXPECT_EQ(picker->getColourPicker()->getSlider()->getOpacity(), 128);
    // This point lies on the disc and would pick a colour if the picker were enabled.
    touchBeginAt(SGPoint(kBoxLeft, 0));
    touchEndAt(SGPoint(kBoxLeft, 0));
    EXPECT_TRUE(events.empty());
}

TEST_F(ColourPickerTest, CreateFailsWithoutTheSpriteSheet)
{
    SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    SGFileUtils::purgeFileUtils();
    EXPECT_EQ(SGControlColourPicker::create(), nullptr);
}

} // namespace
