/*
 * Drives buttons, check boxes and sliders through focus, setters and touches, then reads back what
 * their renderers show. The images are written at known sizes, so the expected scales, crops and
 * positions follow by arithmetic. Tests that need touches or timed actions first add the widget to
 * the touch group, which sits in the running scene; the others call the widget directly. Listener
 * events collect in recorders, and taking them empties the list for the next check.
 */
#include "core/sprite_nodes/SGSprite.h"
#include "extension/scale9/SGScale9Sprite.h"
#include "extension/ui/widgets/Button.h"
#include "extension/ui/widgets/CheckBox.h"
#include "extension/ui/widgets/Slider.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

using ButtonTest = WidgetSceneTest;

TEST_F(ButtonTest, APlainButtonScalesToItsSizeAndGrowsWhenPressed)
{
    Button* button = Button::create();
    button->loadTextureNormal(imageFile("normal.png", 100, 40).c_str());
    button->ignoreContentAdaptWithSize(false);
    // The 100 × 40 image has to fill 200 × 80, so both factors become 2. The size counts because
    // ignoring it was turned off just before.
    button->setSize(SGSize(200, 80));
    SGNode* normal = button->getNormalRenderer();
    EXPECT_FLOAT_EQ(normal->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(normal->getScaleY(), 2.0f);
    // Pressing adds 0.1 to the factor instead of multiplying by 1.1: 2.0 becomes 2.1, not 2.2.
    button->setFocused(true);
    EXPECT_FLOAT_EQ(normal->getScaleX(), 2.1f);
    button->setFocused(false);
    EXPECT_FLOAT_EQ(normal->getScaleX(), 2.0f);
    // An empty path leaves the scale as it was.
    button->loadTextureNormal("");
    EXPECT_FLOAT_EQ(normal->getScaleX(), 2.0f);
}

TEST_F(ButtonTest, PressedActionZoomsThePressedImage)
{
    Button* button = Button::create();
    // The path strings are temporaries that live until the end of the full expression, so the
    // c_str() pointers stay valid for the whole call.
    button->loadTextures(imageFile("n.png", 20, 20).c_str(), imageFile("p.png", 20, 20).c_str(),
                         "");
    button->setPressedActionEnabled(true);
    group->addWidget(button);
    button->setFocused(true);
    EXPECT_FALSE(button->getNormalRenderer()->isVisible());
    EXPECT_TRUE(button->getPressedRenderer()->isVisible());
    // Five frames of 1/60 s make about 0.083 s, enough for the zoom to finish.
    step(5); // more than 0.05 s
    EXPECT_NEAR(button->getPressedRenderer()->getScaleX(), 1.1f, 1e-4);
    // On release the normal image takes over at the zoomed 1.1 and shrinks back to 1.0 during the
    // next frames, so the change shows no jump.
    button->setFocused(false);
    EXPECT_FLOAT_EQ(button->getNormalRenderer()->getScaleX(), 1.1f);
    step(5);
    EXPECT_NEAR(button->getNormalRenderer()->getScaleX(), 1.0f, 1e-4);
}

TEST_F(ButtonTest, NineSliceButtonsGreyWhenPressedAndRefuseToIgnoreTheirSize)
{
    Button* button = Button::create();
    button->loadTextureNormal(imageFile("n.png", 30, 30).c_str());
    button->setScale9Enabled(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    // While nine-slice is on, a request to ignore the size has no effect.
    button->ignoreContentAdaptWithSize(true);
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    button->setFocused(true);
    EXPECT_EQ(button->getNormalRenderer()->getColor().r, 166);
    button->setFocused(false);
    EXPECT_EQ(button->getNormalRenderer()->getColor().r, 255);
    // Turning nine-slice off brings back the ignoring that was in force before it was turned on.
    button->setScale9Enabled(false);
    EXPECT_TRUE(button->isIgnoreContentAdaptWithSize());

    button->setTitleColor(sgColor3B{255, 0, 0});
    auto* copy = static_cast<Button*>(button->clone());
    EXPECT_EQ(copy->getTitleColor().g, 0);
    button->setBright(false);
    EXPECT_EQ(button->getVirtualRenderer(), button->getDisabledRenderer());
}

TEST_F(ButtonTest, CheckBoxTogglesOnTapsThatEndOnIt)
{
    CheckBox* box = CheckBox::create();
    box->loadTextures(imageFile("b.png", 20, 20).c_str(), "", imageFile("c.png", 20, 20).c_str(),
                      "", "");
    box->setPosition(SGPoint(64, 64));
    group->addWidget(box);
    EventRecorder touches;
    EventRecorder selection;
    box->addTouchEventListener(&touches, touches.selector());
    box->addEventListenerCheckBox(&selection, selection.selector());
    SGSprite* cross = box->getRenderer(CheckBox::Part::kCross);
    EXPECT_FALSE(cross->isVisible());

    touchBegin(64, 64);
    touchEnd(64, 64);
    EXPECT_EQ(touches.take(), (std::vector<int>{TOUCH_EVENT_BEGAN, TOUCH_EVENT_ENDED}));
    EXPECT_EQ(selection.take(), (std::vector<int>{CHECKBOX_STATE_EVENT_SELECTED}));
    EXPECT_TRUE(cross->isVisible());

    touchBegin(64, 64);
    // The finger leaves the 20 × 20 box before it lifts: 120 is 56 away from 64 on both axes. The
    // tap therefore neither toggles the state nor sends a selection event.
    touchMove(120, 120);
    touchEnd(120, 120);
    EXPECT_TRUE(selection.take().empty());
    EXPECT_TRUE(box->getSelectedState());

    // The box is already selected, so setting the same state again sends nothing.
    box->setSelectedState(true);
    EXPECT_TRUE(selection.take().empty());
    // Dimming swaps the cross for its disabled picture and keeps the selection, so brightening
    // shows the normal cross again.
    box->setBright(false);
    EXPECT_TRUE(box->getRenderer(CheckBox::Part::kCrossDisabled)->isVisible());
    EXPECT_FALSE(cross->isVisible());
    box->setBright(true);
    EXPECT_TRUE(cross->isVisible());
}

TEST_F(ButtonTest, SliderPercentFollowsTheBar)
{
    Slider* slider = Slider::create();
    // No bar yet: a length of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(slider->percentForPosition(10), 0);
    slider->loadBarTexture(imageFile("bar.png", 200, 10).c_str());
    struct Case
    {
        float x;
        int percent;
    };
    // Positions count from the middle of the 200 long bar, so the percent is (x + 100) / 200. For
    // 99.9 that is 99.95, cut down to 99, and positions beyond either end stop at 0 or 100.
    const Case cases[] = {{-100, 0}, {0, 50}, {99.9f, 99}, {150, 100}, {-150, 0}};
    for (const Case& c : cases)
    {
        slider->setPercent(slider->percentForPosition(c.x));
        EXPECT_EQ(slider->getPercent(), c.percent) << c.x;
    }
    slider->setPercent(150);
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-5);
    EXPECT_EQ(slider->getPercent(), 0);

    slider->loadProgressBarTexture(imageFile("progress.png", 300, 10).c_str());
    // 40 percent of the 300 wide progress image is a 120 wide crop, while the ball moves along the
    // 200 long bar: 80 from its left end at -100.
    slider->setPercent(40);
    auto* progress = static_cast<SGSprite*>(slider->getProgressBarRenderer());
    EXPECT_FLOAT_EQ(progress->getTextureRect().size.width, 120.0f);
    EXPECT_FLOAT_EQ(slider->getBallRenderer()->getPosition().x, -100.0f + 80.0f);

    slider->setScale9Enabled(true);
    EXPECT_FALSE(slider->isIgnoreContentAdaptWithSize());
    slider->setScale9Enabled(false);
    EXPECT_TRUE(slider->isIgnoreContentAdaptWithSize());
}

TEST_F(ButtonTest, NineSliceSliderReportsItsBarImageSize)
{
    Slider* slider = Slider::create();
    slider->setScale9Enabled(true);
    slider->loadBarTexture(imageFile("bar.png", 200, 10).c_str());
    EXPECT_TRUE(slider->getContentSize().equals(SGSize(200, 10)));
    // The new size goes to the nine-slice renderer only; the slider's content size stays that of
    // the bar image.
    slider->setSize(SGSize(300, 20));
    EXPECT_TRUE(slider->getVirtualRenderer()->getContentSize().equals(SGSize(300, 20)));
    EXPECT_TRUE(slider->getContentSize().equals(SGSize(200, 10)));
}

TEST_F(ButtonTest, DraggingTheSliderReportsEveryMove)
{
    Slider* slider = Slider::create();
    slider->loadBarTexture(imageFile("bar.png", 100, 10).c_str());
    slider->setPosition(SGPoint(64, 64));
    group->addWidget(slider);
    EventRecorder changes;
    slider->addEventListenerSlider(&changes, changes.selector());
    touchBegin(64, 64);
    // The moves are too small to change the percent: 0.4 on a 100 long bar is 50.4, cut to 50.
    // Change events are sent all the same, and the ball sits where the whole percent puts it, at 0
    // and not at 0.4.
    touchMove(64.2f, 64);
    touchMove(64.4f, 64);
    touchEnd(64.4f, 64);
    EXPECT_EQ(changes.take().size(), 3u);
    EXPECT_EQ(slider->getPercent(), 50);
    EXPECT_FLOAT_EQ(slider->getBallRenderer()->getPosition().x, 0.0f);
}

} // namespace
