/*
 * Checks text entry through edit boxes. A touch on a box makes the shared delegate open its one
 * text field with the box's text; typing changes only the field, and return hands the text back to
 * the box and closes the field. The delegate is shared state, so the fixture chooses the kind of
 * field before each test and puts the default back afterwards. The tests also cover limits and
 * filters, keyboard notifications, the field's place on screen and a box destroyed during editing.
 */
#include "gui/editbox/EditBox.h"

#include "core/input/SGIMEDispatcher.h"
#include "gui/editbox/EditBoxDelegate.h"
#include "gui/text/LabelImage.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using engine2d::kSGTouchBegan;
using engine2d::kSGTouchEnded;

namespace
{

// Edit boxes typing through the plain text field, which the tests type into directly.
class EditBoxTest : public gui_test::WidgetTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the widgets and the node used below belong to it.
        // The factory must be in place before a touch opens the first field.
        WidgetTest::SetUp();
        gui::EditBoxDelegate::setFieldFactory(
            [] { return std::make_unique<gui::SystemTextField>(); });
        box = make<gui::EditBox>("box", 10, 10, 100, 30);
        box->setTextImage(gui::LabelImage::create());
        other = make("other", 10, 60, 100, 30);
        node->addWidget(box);
        node->addWidget(other);
    }

    void TearDown() override
    {
        // A null factory brings back the default field, the one driven by the input method;
        // otherwise the plain field would stay set in the shared delegate.
        gui::EditBoxDelegate::setFieldFactory(nullptr);
        WidgetTest::TearDown();
    }

    // A touch that goes down and up at one point, followed by a frame.
    void tap(float x, float y)
    {
        touch(kSGTouchBegan, x, y);
        touch(kSGTouchEnded, x, y);
        node->tick(0.0f);
    }

    // May be null before an edit has opened a field. Fetch it anew rather than keep the pointer,
    // as the delegate owns it.
    static gui::SystemTextField* field()
    {
        return gui::EditBoxDelegate::sharedDelegate()->getField();
    }

    gui::EditBox* box = nullptr;
    gui::Widget* other = nullptr;
};

TEST_F(EditBoxTest, TypedTextArrivesOnReturn)
{
    box->setText(std::string("hi"));
    tap(20, 20);
    ASSERT_NE(field(), nullptr);
    EXPECT_TRUE(field()->isShown());
    EXPECT_EQ(field()->getText(), "hi");
    EXPECT_EQ(gui::EditBoxDelegate::sharedDelegate()->getCurrentEditBox(), box);
    field()->typeText("!é");
    // Must take away the whole é, which is two bytes in UTF-8. Removing one byte would leave a
    // broken character between "hi!" and "x".
    field()->deleteBackward();
    field()->typeText("x");
    EXPECT_EQ(field()->getText(), "hi!x");
    EXPECT_EQ(box->getText(), "hi"); // nothing reaches the box before return
    field()->pressReturn();
    EXPECT_EQ(box->getText(), "hi!x");
    EXPECT_FALSE(field()->isShown());
    EXPECT_EQ(gui::EditBoxDelegate::sharedDelegate()->getCurrentEditBox(), nullptr);
    // The box has its new text at once, but the image that draws it is checked after a frame.
    node->tick(0.0f);
    EXPECT_EQ(box->getTextImage()->getText(), "hi!x");

    // Touching another widget closes the keyboard and drops what was typed.
    tap(20, 20);
    field()->typeText("zzz");
    // The point lies inside the other widget, which covers y 60 to 90. Losing the edit this way is
    // a cancel, so "zzz" must not reach the box.
    tap(20, 70);
    EXPECT_FALSE(field()->isShown());
    EXPECT_EQ(box->getText(), "hi!x");
}

TEST_F(EditBoxTest, LimitsFiltersAndPasswords)
{
    box->setMaxChars(5);
    box->setText(std::string("abcdefg"));
    EXPECT_EQ(box->getText(), "abcde");
    tap(20, 20);
    field()->typeText("x"); // the field is full
    EXPECT_EQ(field()->getText(), "abcde");
    field()->deleteBackward();
    // One place is free after the deletion: y takes it and z is dropped, so text that is too long
    // is cut and not refused as a whole.
    field()->typeText("yz");
    EXPECT_EQ(field()->getText(), "abcdy");
    field()->pressReturn();

    // Zero lifts the limit instead of allowing no characters, as the three digits typed below
    // show.
    box->setMaxChars(0);
    box->setNumeric(true);
    box->setText(std::string(""));
    EXPECT_EQ(box->getText(), "");
    tap(20, 20);
    EXPECT_EQ(field()->getKeyboardType(), gui::kKeyboardNumbersAndPunctuation);
    // The filter works on single characters: the letter goes and the digits around it stay.
    field()->typeText("12a3");
    EXPECT_EQ(field()->getText(), "123");
    field()->pressReturn();
    EXPECT_EQ(box->getText(), "123");

    box->setPassword(true);
    node->tick(0.0f);
    // One star for each character, in the drawn text only; the box still returns the real text.
    EXPECT_EQ(box->getTextImage()->getText(), "***");
    EXPECT_EQ(box->getText(), "123");
    tap(20, 20);
    EXPECT_TRUE(field()->isSecureTextEntry());
    field()->pressReturn();
}

TEST_F(EditBoxTest, KeyboardNotificationsNeedTheFocus)
{
    box->addEventListener(gui::EVENT_EDITBOX_keyboardWillShow, 21);
    box->addEventListener(gui::EVENT_EDITBOX_keyboardDidHide, 24);
    engine2d::KeyboardNotificationInfo info;
    info.duration = 0.25f;
    engine2d::SGIMEDispatcher* dispatcher = engine2d::SGIMEDispatcher::sharedDispatcher();
    // No box is being edited yet, so the listeners stay silent and the stored duration remains 0.
    dispatcher->dispatchKeyboardWillShow(info);
    EXPECT_EQ(takeCalls(), "");
    EXPECT_EQ(box->getNotifyInfo(), 0.0f);

    tap(20, 20);
    dispatcher->dispatchKeyboardWillShow(info);
    dispatcher->dispatchKeyboardDidHide(info);
    EXPECT_EQ(takeCalls(), "21:21 box>box, 24:24 box>box"); // at once, not queued
    EXPECT_EQ(box->getNotifyInfo(), 0.25f);
    field()->pressReturn();
}

TEST_F(EditBoxTest, TheFieldSitsOverTheBox)
{
    auto* text = static_cast<gui::LabelImage*>(box->getTextImage());
    // The values are left, right, top and bottom: the width is 100 - 4 - 6 = 90 and the height 30
    // - 2 - 3 = 25. The field then sits 2 further left and 1 higher than the padded area and is 5
    // taller, which gives (12, 11) and 90 by 30.
    text->setPadding(4.0f, 6.0f, 2.0f, 3.0f, false);
    box->adjustPosition(); // no field yet: nothing
    tap(20, 20);
    box->adjustPosition();
    const engine2d::SGRect& frame = field()->getFrame();
    EXPECT_FLOAT_EQ(frame.origin.x, 10.0f + 4.0f - 2.0f);
    EXPECT_FLOAT_EQ(frame.origin.y, 10.0f + 2.0f - 1.0f);
    EXPECT_FLOAT_EQ(frame.size.width, 90.0f);
    EXPECT_FLOAT_EQ(frame.size.height, 25.0f + 5.0f);

    // The node hosting the box draws the field there while it is editing.
    node->tick(0.0f);
    clearSurface();
    node->visit();
    // The point (95, 38) lies near the right end of the field, inside x 12 to 102 and y 11 to 41.
    // Pixels are read with rows counted from the bottom, hence the flipped y.
    const engine2d_test::Rgba8 inside = readPixel(95, kDefaultHeight - 1 - 38);
    EXPECT_GT(inside.r, 150);
    EXPECT_EQ(inside.r, inside.b);
    field()->pressReturn();
    clearSurface();
    node->visit();
    EXPECT_TRUE(uiPixelNear(95, 38, {0, 0, 0, 0}));
}

TEST_F(EditBoxTest, TheInputMethodFieldTakesThePlatformsText)
{
    // Drops the plain field chosen in SetUp, so the tap opens the default one, which takes its
    // text from the dispatcher.
    gui::EditBoxDelegate::setFieldFactory(nullptr);
    engine2d::SGIMEDispatcher* dispatcher = engine2d::SGIMEDispatcher::sharedDispatcher();
    dispatcher->dispatchInsertText("zz", 2); // no field attached: nobody takes it
    tap(20, 20);
    ASSERT_NE(field(), nullptr);
    dispatcher->dispatchInsertText("ab", 2);
    dispatcher->dispatchDeleteBackward();
    dispatcher->dispatchInsertText("c", 1);
    EXPECT_EQ(field()->getText(), "ac");
    // A line break from the platform counts as return: it is not added to the text but commits
    // "ac" and closes the field.
    dispatcher->dispatchInsertText("\n", 1);
    EXPECT_EQ(box->getText(), "ac");
    EXPECT_FALSE(field()->isShown());
    dispatcher->dispatchInsertText("d", 1); // detached again
    EXPECT_EQ(field()->getText(), "ac");
}

TEST_F(EditBoxTest, ABoxDestroyedWhileEditingIsForgotten)
{
    auto* loose = new gui::EditBox();
    loose->onTouchEnded({0.0f, 0.0f}); // opens the keyboard on a box without a host
    field()->typeText("abc");
    // Destroys the box while the delegate still has it as the current one. The delegate must
    // forget it here, or the return below would write to freed memory.
    loose->release();
    EXPECT_EQ(gui::EditBoxDelegate::sharedDelegate()->getCurrentEditBox(), nullptr);
    EXPECT_FALSE(field()->isShown());
    field()->pressReturn(); // nothing to hand the text to
    SUCCEED();
}

} // namespace
