/*
 * Checks buttons, check boxes, radio buttons and frames, from touch to drawing. Touches go through
 * the fixture to the widget node, a tick brings the widgets up to date, and the tests then read
 * the event log, the state or the images chosen from the skin. Fake images stand in for real ones
 * and write their names to a shared log when drawn, so the order and choice of drawing can be
 * compared as text. Layout tests call refreshContent themselves and look at the resulting blocks.
 */
#include "gui/button/Button.h"

#include "gui/button/CheckBox.h"
#include "gui/button/RadioButton.h"
#include "gui/graphic/render/RenderLayer.h"
#include "gui/image/Skin.h"
#include "gui/text/LabelImage.h"
#include "gui/widget/widget_settings.h"
#include "gui/widgets/Frame.h"
#include "sources/gui/fake_image.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

using engine2d::kSGTouchBegan;
using engine2d::kSGTouchEnded;
using engine2d::kSGTouchMoved;
using gui_test::FakeImage;

namespace
{

// Adds skins of fake images and whole press gestures to the widget fixture.
class ButtonTest : public gui_test::WidgetTest
{
protected:
    // A skin with an image named "0" to "12" for each state index.
    gui::Skin* makeSkin()
    {
        gui::Skin* skin = gui::Skin::create();
        for (int index = 0; index <= 12; ++index)
        {
            skin->setStateImage(FakeImage::create(std::to_string(index), &drawLog, 20, 10),
                                index);
        }
        return skin;
    }

    // The cast gives null for a null image as well as for one of another type, so "none" covers
    // both.
    static std::string imageName(gui::IImage* image)
    {
        auto* fake = dynamic_cast<FakeImage*>(image);
        return fake != nullptr ? fake->name : "none";
    }

    // A press and release at (x, y), the release at (endX, endY), with a frame after.
    void press(float x, float y, float endX, float endY)
    {
        touch(kSGTouchBegan, x, y);
        touch(kSGTouchMoved, endX, endY);
        touch(kSGTouchEnded, endX, endY);
        // The frame runs before the caller looks at the event log or the widget's state.
        node->tick(0.0f);
    }

    // Each image of makeSkin gets this string's address and appends its name and a space when
    // drawn, so "1 5 " means image 1, then image 5.
    std::string drawLog;
};

TEST_F(ButtonTest, CheckBoxEventsFollowCompletePresses)
{
    gui::CheckBox* box = make<gui::CheckBox>("box", 0, 0, 40, 40);
    node->addWidget(box);
    for (int id : {gui::EVENT_BUTTON_DOWN, gui::EVENT_BUTTON_UP, gui::EVENT_CHECKBOX_CHECKED,
                   gui::EVENT_CHECKBOX_UNCHECKED})
    {
        // The event id doubles as the listener's number, so a log entry shows it twice. The
        // entries below read 7 for down, 8 for up, 9 for checked and 10 for unchecked.
        box->addEventListener(id, id);
    }
    press(10, 10, 12, 12);
    // The order matters: the toggle is reported after the up event, when the press is known to be
    // complete.
    EXPECT_EQ(takeCalls(), "7:7 box>box, 8:8 box>box, 9:9 box>box");
    EXPECT_TRUE(box->getChecked());
    press(10, 10, 80, 80); // released outside: cancelled, no up and no toggle
    EXPECT_EQ(takeCalls(), "7:7 box>box");
    EXPECT_TRUE(box->getChecked());
    EXPECT_EQ(box->getSkinState(), gui::kSkinStateNormal);
    // The cancelled press left the box checked, so this complete one must uncheck it.
    press(10, 10, 10, 10);
    EXPECT_EQ(takeCalls(), "7:7 box>box, 8:8 box>box, 10:10 box>box");
}

TEST_F(ButtonTest, RadioButtonsOfAFrameGroupUncheckEachOther)
{
    gui::Frame* frame = make<gui::Frame>("frame", 0, 0, 100, 100);
    gui::RadioButton* a = make<gui::RadioButton>("a", 0, 0, 20, 20);
    gui::RadioButton* b = make<gui::RadioButton>("b", 30, 0, 20, 20);
    gui::RadioButton* loose = make<gui::RadioButton>("loose", 0, 0, 20, 20);
    frame->addWidget(a);
    frame->addWidget(b);
    node->addWidget(frame);
    a->setGroupID(1);
    b->setGroupID(1);
    loose->setGroupID(1); // no frame above: no group
    EXPECT_EQ(loose->getGroup(), nullptr);
    EXPECT_EQ(a->getGroup(), b->getGroup());
    for (gui::Widget* button : {static_cast<gui::Widget*>(a), static_cast<gui::Widget*>(b)})
    {
        button->addEventListener(gui::EVENT_RADIOBUTTON_CHECKED, 11);
        button->addEventListener(gui::EVENT_RADIOBUTTON_UNCHECKED, 12);
    }
    press(5, 5, 5, 5);
    EXPECT_TRUE(a->getChecked());
    // Checking by code has to uncheck the rest of the group just as a press does.
    b->checked();
    node->tick(0.0f);
    EXPECT_FALSE(a->getChecked());
    EXPECT_TRUE(b->getChecked());
    // The bubbled copy reaches the frame, which has no listener; no unchecked event.
    EXPECT_EQ(takeCalls(), "11:11 a>a, 11:11 b>b");
    b->checked(); // already checked
    node->tick(0.0f);
    EXPECT_EQ(takeCalls(), "");

    // A destroyed member leaves its group; checking the others does not reach it.
    frame->removeWidget(b);
    gui_test::drainPool();
    a->checked();
    EXPECT_EQ(a->getGroup()->getMembers().size(), 1u);
    // A frame that goes takes its groups; the buttons stay without one.
    a->retain();
    node->removeWidget(frame);
    gui_test::drainPool();
    EXPECT_EQ(a->getGroup(), nullptr);
    a->release();
}

TEST_F(ButtonTest, ImagesFollowTheStateTables)
{
    struct Case
    {
        const char* name;
        bool enabled;
        int state;
        bool checked;
        const char* button;
        const char* icon;
        const char* checkBackground;
        const char* checkIcon;
    };
    // The last four columns are image indices. A plain button uses 0 to 3 for backgrounds and 4 to
    // 7 for icons, whether checked or not. A check box shows the same pair for hover and down
    // while unchecked, and other images once checked. State 5 has no row of its own and falls back
    // to the normal images; for a checked box these are the unchecked ones, 2 and 8.
    const Case cases[] = {
        {"disabled", false, 0, false, "0", "4", "1", "7"},
        {"normal", true, 0, false, "1", "5", "2", "8"},
        {"hover", true, 1, false, "2", "6", "3", "9"},
        {"down", true, 2, false, "3", "7", "3", "9"},
        {"other", true, 5, false, "1", "5", "2", "8"},
        {"checked disabled", false, 0, true, "0", "4", "4", "7"},
        {"checked normal", true, 0, true, "1", "5", "5", "11"},
        {"checked down", true, 2, true, "3", "7", "6", "12"},
        {"checked other", true, 5, true, "1", "5", "2", "8"},
    };
    gui::Skin* skin = makeSkin();
    gui::TextButton* button = make<gui::TextButton>("button", 0, 0, 40, 40);
    gui::CheckBox* box = make<gui::CheckBox>("box", 0, 0, 40, 40);
    node->addWidget(button);
    node->addWidget(box);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cast gives both entries one pointer type, which the braced list needs.
        for (gui::TextButton* widget : {button, static_cast<gui::TextButton*>(box)})
        {
            widget->setSkin(skin);
            widget->setEnabled(c.enabled);
            widget->setSkinState(c.state);
            widget->setChecked(c.checked);
            // Setters alone are not relied on to change the images; the refresh chooses them from
            // the state set above.
            widget->refreshContent();
        }
        EXPECT_EQ(imageName(button->getCurrentImage()), c.button);
        EXPECT_EQ(imageName(button->getIcon()), c.icon);
        EXPECT_EQ(imageName(box->getCurrentImage()), c.checkBackground);
        EXPECT_EQ(imageName(box->getIcon()), c.checkIcon);
    }
    // A new skin without the state's image keeps the current one, held past the old skin.
    button->setSkinState(2);
    // State 2 picks image 3. Once both widgets have let the old skin go, the drain can destroy it,
    // so the button itself has to hold the image. State 0 would ask for image 1, which the empty
    // skin does not have, so 3 stays.
    button->refreshContent();
    box->setSkin(nullptr);
    button->setSkin(gui::Skin::create());
    gui_test::drainPool();
    button->setSkinState(0);
    button->refreshContent();
    EXPECT_EQ(imageName(button->getCurrentImage()), "3");
}

TEST_F(ButtonTest, PressedButtonsShrinkAboutTheirCentreAndDisabledOnesShowTheirBackground)
{
    gui::TextButton* button = make<gui::TextButton>("button", 20, 10, 40, 20);
    gui::CheckBox* box = make<gui::CheckBox>("box", 0, 50, 40, 20);
    auto* text = gui::LabelImage::create();
    button->setTextImage(text);
    for (gui::Button* widget : {static_cast<gui::Button*>(button), static_cast<gui::Button*>(box)})
    {
        widget->setSkin(makeSkin());
        widget->enableScale(true);
        node->addWidget(widget);
    }
    touch(kSGTouchBegan, 25, 15);
    node->tick(0.0f);
    const float* matrix = button->getPressedMatrix();
    ASSERT_NE(matrix, nullptr);
    EXPECT_FLOAT_EQ(matrix[0], 0.8f);
    // The translation is centre - 0.8 * centre, 40 - 32 = 8 and 20 - 16 = 4, with the centre at
    // (20 + 40 / 2, 10 + 20 / 2).
    EXPECT_FLOAT_EQ(matrix[12], 40.0f - 0.8f * 40.0f); // centre (40, 20)
    EXPECT_FLOAT_EQ(matrix[13], 20.0f - 0.8f * 20.0f);
    touch(kSGTouchEnded, 25, 15);
    touch(kSGTouchBegan, 5, 55);
    node->tick(0.0f);
    // A check box has no pressed matrix even with scaling enabled.
    EXPECT_EQ(box->getPressedMatrix(), nullptr);
    touch(kSGTouchEnded, 5, 55);

    button->setEnabled(false);
    node->tick(0.0f);
    // The tick may have drawn already, so the log is emptied to hold only the direct call below.
    drawLog.clear();
    button->drawSelf(node->getLayer());
    // The skin does have an icon for the disabled state, image 4; its absence shows that the icon
    // is skipped and not merely missing.
    EXPECT_EQ(drawLog, "0 "); // background only: no icon, no text
    button->setEnabled(true);
    button->refreshContent();
    drawLog.clear();
    button->drawSelf(node->getLayer());
    EXPECT_EQ(drawLog, "1 5 ");
}

TEST_F(ButtonTest, IconsAndTextsAreLaidOutByPosition)
{
    gui::TextButton* button = make<gui::TextButton>("button", 10, 20, 100, 40);
    gui::Skin* skin = gui::Skin::create();
    // Index 5 is the icon of the normal state. The skin has no background, so the layout rests on
    // the button's own rectangle.
    skin->setStateImage(FakeImage::create("icon", nullptr, 20, 10), 5);
    button->setSkin(skin);
    node->addWidget(button);

    struct Case
    {
        int mode;
        gui::Block icon;
    };
    const Case cases[] = {
        {gui::ip_left, {10, 35, 20, 10}},
        {gui::ip_top, {50, 20, 20, 10}},
        {gui::ip_right, {90, 35, 20, 10}},
        {gui::ip_bottom, {50, 35, 20, 10}}, // centred
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        button->setIconPos(c.mode);
        button->refreshContent();
        const gui::Block& block = button->getIcon()->getBlock();
        EXPECT_EQ(block.x, c.icon.x);
        EXPECT_EQ(block.y, c.icon.y);
        EXPECT_EQ(block.width, c.icon.width);
        EXPECT_EQ(block.height, c.icon.height);
    }

    // Text beside a left icon, centred together with the gap.
    auto* text = gui::LabelImage::create();
    text->setFontSize(16, false);
    text->setText(std::string("ab"));
    button->setTextImage(text);
    button->setIconPos(gui::ip_left);
    button->setGap(4, false);
    button->refreshContent();
    const float textWidth = static_cast<float>(text->getTextWidth(0));
    // Icon, gap and text are centred as one row: half of what is left of the width of 100 goes
    // before the icon, and the text starts 20 + 4 = 24 after it.
    const float x0 = 10.0f + (100.0f - (20.0f + textWidth + 4.0f)) / 2.0f;
    EXPECT_FLOAT_EQ(button->getIcon()->getBlock().x, x0);
    EXPECT_FLOAT_EQ(text->getBlock().x, x0 + 24.0f);
    // The text block moves but keeps the button's full width; it is not cut to the text or to the
    // space left.
    EXPECT_EQ(text->getBlock().width, 100.0f);

    // The float overload stores an offset and the int overload selects the mode that uses it. The
    // offset counts from the button's corner: 10 + 7 = 17 and 20 + 3 = 23.
    button->setIconPos(7.0f, 3.0f, false);
    button->setIconPos(gui::ip_manual);
    button->refreshContent();
    EXPECT_EQ(button->getIcon()->getBlock().x, 17.0f);
    EXPECT_EQ(button->getIcon()->getBlock().y, 23.0f);
}

TEST_F(ButtonTest, ButtonsSharingASkinDrawEachAtItsOwnPlace)
{
    gui::Skin* skin = gui::Skin::create();
    auto* background = FakeImage::create("bg", &drawLog);
    skin->setStateImage(background, 1);
    gui::Button* left = make<gui::Button>("left", 0, 0, 20, 20);
    gui::Button* right = make<gui::Button>("right", 50, 0, 20, 20);
    left->setSkin(skin);
    right->setSkin(skin);
    node->addWidget(left);
    node->addWidget(right);
    node->tick(0.0f); // both refreshed; the shared image last placed for `right`
    // The skin holds a single image object with a single position, so each button must place it
    // again just before drawing. Relying on the place given at refresh would draw both at 50.
    EXPECT_EQ(background->drawnAtX, (std::vector<float>{0.0f, 50.0f}));
    right->setColor({1, 2, 3, 4}); // only `right` refreshes; both are drawn again
    // Without this the positions of the first frame would still be in the list.
    background->drawnAtX.clear();
    node->tick(0.0f);
    EXPECT_EQ(background->drawnAtX, (std::vector<float>{0.0f, 50.0f}));
}

TEST_F(ButtonTest, FramesAlignInTheirParent)
{
    gui::Widget* parent = make("parent", 0, 0, 300, 200);
    gui::Frame* frame = make<gui::Frame>("frame", 0, 0, 100, 50);
    parent->addWidget(frame);
    frame->setAlign(gui::ALIGN_CENTER);
    // Centring halves the space left over in the parent: (300 - 100) / 2 = 100 and (200 - 50) / 2
    // = 75. The right bottom corner uses all of it: 200 and 150.
    EXPECT_EQ(frame->getPosition(false).x, 100.0f);
    EXPECT_EQ(frame->getPosition(false).y, 75.0f);
    frame->setAlign(gui::ALIGN_RIGHT_BOTTOM);
    EXPECT_EQ(frame->getPosition(false).x, 200.0f);
    EXPECT_EQ(frame->getPosition(false).y, 150.0f);
    EXPECT_TRUE(frame->onTouchBegan({0.0f, 0.0f}));
    // A new combo box has no list box yet, so callers must expect null.
    EXPECT_EQ(gui::ComboBox::create()->getListBox(), nullptr);
}

} // namespace
