/*
 * Tests a slider by playing touches on it in a running scene and reading back its value, thumb,
 * progress bar and events. The fixture builds a fresh slider for every test and registers a native
 * target that adds a line to a log for each value change. A test then either plays a whole touch
 * through drag() or sends the touch phases one by one where a cancel matters.
 */
#include "extension/controls/SGControlSlider.h"

#include "lib/engine2d/extension/controls/control_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using engine2d_test::ControlEventTarget;

namespace
{

// A slider with a 100 × 10 track whose left end sits at x = 14, y = 60.
class ControlSliderTest : public engine2d_test::ControlSceneTest
{
protected:
    void SetUp() override
    {
        ControlSceneTest::SetUp();
        slider = SGControlSlider::create(imageFile("track.png", 100, 10).c_str(),
                                         imageFile("progress.png", 100, 10).c_str(),
                                         imageFile("thumb.png", 10, 10).c_str());
        ASSERT_NE(slider, nullptr);
        slider->setPosition(SGPoint(kLeft, 60));
        scene->addChild(slider);
        slider->addTargetWithActionForControlEvents(&target, ControlEventTarget::action(),
                                                    SGControlEventValueChanged);
        step();
    }

    void drag(float fromX, float toX)
    {
        touchBegin(kLeft + fromX, 65);
        touchMove(kLeft + toX, 65);
        touchEnd(kLeft + toX, 65);
    }

    static constexpr float kLeft = 14;
    std::vector<std::string> events;
    // Holds a reference to events, so events has to stay declared above it.
    ControlEventTarget target{events, "s"};
    SGControlSlider* slider = nullptr;
};

TEST_F(ControlSliderTest, DragSetsTheValueWithinTheAllowedRange)
{
    struct Case
    {
        const char* name;
        float allowedMin;
        float allowedMax;
        float toX;
        float value;
    };
    const Case cases[] = {
        {"three quarters", 0, 1, 75, 0.75f},       {"past the right end", 0, 1, 110, 1},
        {"past the left end", 0, 1, -4, 0},        {"allowed maximum", 0.2f, 0.8f, 110, 0.8f},
        {"allowed minimum", 0.2f, 0.8f, -4, 0.2f},
    };
    // The cases share one slider, so each starts from the value the case before left. The drag
    // begins at 50, on the track, because the end points 110 and -4 lie beyond it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        slider->setMinimumAllowedValue(c.allowedMin);
        slider->setMaximumAllowedValue(c.allowedMax);
        drag(50, c.toX);
        EXPECT_FLOAT_EQ(slider->getValue(), c.value);
        // The thumb sits at the value and the progress bar ends under it.
        EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), c.value * 100);
        EXPECT_FLOAT_EQ(slider->getProgressSprite()->getTextureRect().size.width, c.value * 100);
    }
    // The last case left 0.2 to 0.8 allowed, so 0.9 is out of a finger's reach but still inside
    // the range 0 to 1.
    slider->setValue(0.9f); // code is bound by the range only
    EXPECT_FLOAT_EQ(slider->getValue(), 0.9f);
}

TEST_F(ControlSliderTest, RangeChangesClampTheValueAndSendOneEvent)
{
    // A minimum of 5 overtakes the maximum of 1, which is pushed to 6, one above it. The value is
    // lifted to 5 by the same call, and all this sends a single event.
    slider->setMinimumValue(5);
    EXPECT_FLOAT_EQ(slider->getMinimumValue(), 5);
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 6);
    EXPECT_FLOAT_EQ(slider->getMinimumAllowedValue(), 5);
    EXPECT_FLOAT_EQ(slider->getValue(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"s 256"}));

    // Here 2 falls below the minimum of 5, so the minimum drops to 1 and the value 5 is clamped to
    // 2.
    slider->setMaximumValue(2);
    EXPECT_FLOAT_EQ(slider->getMinimumValue(), 1);
    EXPECT_FLOAT_EQ(slider->getValue(), 2);
}

TEST_F(ControlSliderTest, CancelRestoresTheThumbAndDeselects)
{
    // The touch alone already moves the value to 0.3. Cancelling undoes the selection and the
    // darkened thumb but keeps that value.
    touchBegin(kLeft + 30, 65);
    EXPECT_TRUE(slider->isSelected());
    EXPECT_EQ(slider->getThumbSprite()->getColor(), (sgColor3B{166, 166, 166}));
    touchCancel(kLeft + 30, 65);
    EXPECT_FALSE(slider->isSelected());
    EXPECT_EQ(slider->getThumbSprite()->getColor(), (sgColor3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.3f);
}

TEST_F(ControlSliderTest, CreateFailsWithoutItsImages)
{
    EXPECT_EQ(SGControlSlider::create("missing.png", "missing.png", "missing.png"), nullptr);
    EXPECT_EQ(SGControlSlider::create(nullptr, SGSprite::create(), SGSprite::create()), nullptr);
}

} // namespace
