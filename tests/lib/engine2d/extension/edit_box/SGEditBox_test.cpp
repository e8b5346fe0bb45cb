/*
 * Tests the edit box together with its Linux implementation, text field and input dispatcher.
 * Opening the keyboard, by a tap or directly, attaches the box's field to the dispatcher; typed
 * text then goes through the dispatcher to that field, and from there to the box's text and its
 * script handler. Editing ends on return, when another box or the view takes the input away, or
 * when the box leaves the scene. The tests follow this through the script log, the two labels
 * shown at rest, the field's own line shown while editing, and the attached delegate.
 */
#include "extension/edit_box/SGEditBox.h"

#include "core/input/SGIMEDispatcher.h"
#include "extension/edit_box/SGEditBoxImplLinux.h"
#include "lib/engine2d/extension/controls/control_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace engine2d;
using namespace engine2d::extension;
using Lines = std::vector<std::string>;

namespace
{

// The character that masks a password, spelled as bytes so that it does not depend on the encoding
// of the source.
constexpr const char* kBullet = "\xE2\x97\x8F";

// An edit box of 100 × 20 points centred at (64, 64) in the running scene, with a recording
// script engine; text is typed through the input method, as the window's text input does.
class EditBoxTest : public engine2d_test::ControlSceneTest
{
protected:
    void SetUp() override
    {
        ControlSceneTest::SetUp();
        box = makeBox("box", SGPoint(64, 64));
        ASSERT_NE(box, nullptr);
    }

    void TearDown() override
    {
        // The member does not own the box, so it is cleared before the scene is taken down.
        box = nullptr;
        ControlSceneTest::TearDown();
    }

    // Returns null when the box cannot be created, so callers have to assert before using it. The
    // name is what script events print for this box, which tells two boxes apart in one log.
    SGEditBox* makeBox(const char* name, const SGPoint& position)
    {
        SGEditBox* made = SGEditBox::create(SGSize(100, 20), SGScale9Sprite::create());
        if (made != nullptr)
        {
            made->setPosition(position);
            scene->addChild(made);
            scriptLog.names[made] = name;
            step();
        }
        return made;
    }

    static SGEditBoxImplLinux* impl(SGEditBox* of)
    {
        // The cast is unchecked and holds only while boxes are built with the Linux
        // implementation.
        return static_cast<SGEditBoxImplLinux*>(of->getImpl());
    }

    static EditBoxTextField* field(SGEditBox* of)
    {
        return impl(of)->getTextField();
    }

    void tap(const SGPoint& at)
    {
        touchBegin(at.x, at.y);
        touchEnd(at.x, at.y);
    }

    // Sends text to whichever field is attached at that moment, not to a given box; with none
    // attached the text is lost. The length is in bytes, not characters.
    static void type(const char* text)
    {
        SGIMEDispatcher::sharedDispatcher()->dispatchInsertText(
            text, static_cast<int>(std::strlen(text)));
    }

    SGEditBox* box = nullptr;
};

TEST_F(EditBoxTest, ShowsThePlaceholderWhileEmptyAndTheTextOtherwise)
{
    box->setPlaceHolder("Name");
    SGLabelTTF* text = impl(box)->getTextLabel();
    SGLabelTTF* placeholder = impl(box)->getPlaceholderLabel();
    EXPECT_STREQ(box->getText(), "");
    EXPECT_EQ(box->getMaxLength(), 0);
    EXPECT_STREQ(placeholder->getString(), "Name");
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(placeholder->getColor(), (sgColor3B{166, 166, 166}));

    box->setText("Ann");
    EXPECT_STREQ(box->getText(), "Ann");
    EXPECT_STREQ(text->getString(), "Ann");
    EXPECT_TRUE(text->isVisible());
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(text->getColor(), (sgColor3B{255, 255, 255}));

    // Null leaves the text and the placeholder as they were; only an empty string clears the text
    // and brings the placeholder back.
    box->setText(nullptr);
    box->setPlaceHolder(nullptr);
    EXPECT_STREQ(box->getText(), "Ann");
    EXPECT_STREQ(box->getPlaceHolder(), "Name");

    box->setText("");
    EXPECT_FALSE(text->isVisible());
    EXPECT_TRUE(placeholder->isVisible());
}

TEST_F(EditBoxTest, CreateSetsTheStateBackgroundsAndFailsWithoutOne)
{
    SGScale9Sprite* pressed = SGScale9Sprite::create();
    SGScale9Sprite* disabled = SGScale9Sprite::create();
    SGEditBox* made = SGEditBox::create(SGSize(80, 30), SGScale9Sprite::create(), pressed, disabled);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getBackgroundSpriteForState(SGControlStateHighlighted), pressed);
    EXPECT_EQ(made->getBackgroundSpriteForState(SGControlStateDisabled), disabled);
    EXPECT_TRUE(made->getContentSize().equals(SGSize(80, 30)));
    EXPECT_FALSE(made->getZoomOnTouchDown());

    // The normal background is the one that is required; the other two states may be left out, as
    // makeBox() does.
    EXPECT_EQ(SGEditBox::create(SGSize(80, 30), nullptr), nullptr);
}

TEST_F(EditBoxTest, EditingSendsBeganChangedReturnAndEnded)
{
    box->registerScriptEditBoxHandler(7);
    box->setPlaceHolder("Name");
    tap(SGPoint(64, 64));
    EXPECT_TRUE(impl(box)->isEditState());
    EXPECT_FALSE(field(box)->isHidden());
    EXPECT_FALSE(impl(box)->getTextLabel()->isVisible());
    EXPECT_FALSE(impl(box)->getPlaceholderLabel()->isVisible());
    // The view opened its keyboard and knows where the field is, in window pixels.
    auto* view = static_cast<engine2d_test::SurfaceView*>(director->getOpenGLView());
    EXPECT_TRUE(view->isKeyboardOpen);
    // Window pixels count from the top: the box's upper edge is at 64 + 10 = 74, and 128 − 74 =
    // 54.
    EXPECT_TRUE(view->textInputRect.equals(SGRect(14, 54, 100, 20)));
    // While editing the field's own line shows the placeholder, then what is typed.
    EXPECT_STREQ(impl(box)->getFieldLabel()->getString(), "Name");

    type("h");
    type("i");
    // Deleting counts as a change too, so two letters and one deletion give three changed events.
    field(box)->deleteBackward();
    EXPECT_STREQ(box->getText(), "h");
    EXPECT_STREQ(impl(box)->getFieldLabel()->getString(), "h");
    // A line break works as the return key: it ends the editing and is not added to the text.
    type("\n");

    EXPECT_EQ(takeEvents(), (Lines{"generic 7 began box nil", "generic 7 changed box nil",
                                   "generic 7 changed box nil", "generic 7 changed box nil",
                                   "generic 7 return box nil", "generic 7 ended box nil"}));
    EXPECT_FALSE(impl(box)->isEditState());
    EXPECT_FALSE(view->isKeyboardOpen);
    EXPECT_TRUE(field(box)->isHidden());
    EXPECT_FALSE(impl(box)->getFieldLabel()->isVisible());
    EXPECT_TRUE(impl(box)->getTextLabel()->isVisible());
    EXPECT_STREQ(impl(box)->getTextLabel()->getString(), "h");
    // With no delegate attached, the "x" typed next cannot reach the box.
    EXPECT_EQ(SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), nullptr);

    // Typing after the end reaches nobody.
    type("x");
    EXPECT_STREQ(box->getText(), "h");
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(EditBoxTest, TheReturnTypeNamesTheEventBeforeEnded)
{
    struct Case
    {
        int returnType;
        const char* event;
    };
    // The last entry is a type without an event of its own. The box stores and reports 9 as given
    // but sends the plain return event.
    const Case cases[] = {
        {kKeyboardReturnTypeDefault, "return"}, {kKeyboardReturnTypeDone, "returnDone"},
        {kKeyboardReturnTypeSend, "returnSend"}, {kKeyboardReturnTypeSearch, "returnSearch"},
        {kKeyboardReturnTypeGo, "returnGo"},     {9, "return"},
    };
    box->registerScriptEditBoxHandler(3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.event);
        box->setReturnType(c.returnType);
        EXPECT_EQ(box->getReturnType(), c.returnType);
        // Each case is a full editing session, so the log holds exactly three lines: began at
        // index 0, the return event at 1 and ended at 2.
        impl(box)->openKeyboard();
        field(box)->pressReturn();
        const Lines events = takeEvents();
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[1], std::string("generic 3 ") + c.event + " box nil");
        EXPECT_EQ(events[2], "generic 3 ended box nil");
    }
}

TEST_F(EditBoxTest, EditingEndsWhenTheInputGoesElsewhere)
{
    box->registerScriptEditBoxHandler(1);
    SGEditBox* other = makeBox("other", SGPoint(64, 100));
    ASSERT_NE(other, nullptr);
    other->registerScriptEditBoxHandler(2);

    // Another box taking the input: it begins, then the first one ends.
    impl(box)->openKeyboard();
    // The second box begins before the first one has ended, so for a moment both sessions overlap.
    // A script must not expect the ended event of one box before the began event of the next.
    impl(other)->openKeyboard();
    EXPECT_EQ(takeEvents(), (Lines{"generic 1 began box nil", "generic 2 began other nil",
                                   "generic 1 return box nil", "generic 1 ended box nil"}));
    EXPECT_FALSE(impl(box)->isEditState());
    EXPECT_TRUE(impl(other)->isEditState());

    // The view letting the field go, as for a touch outside while the keyboard shows.
    SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate()->detachWithIME();
    EXPECT_EQ(takeEvents(), (Lines{"generic 2 return other nil", "generic 2 ended other nil"}));

    // Leaving the scene closes the keyboard.
    impl(box)->openKeyboard();
    // Throws away the began line, so that only the closing events are compared.
    takeEvents();
    box->removeFromParent();
    box = nullptr;
    // The handler is released last, after it has received its final two events.
    EXPECT_EQ(takeEvents(), (Lines{"generic 1 return box nil", "generic 1 ended box nil",
                                   "removeHandler 1"}));
    EXPECT_EQ(SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), nullptr);
}

TEST_F(EditBoxTest, MaxLengthCountsUtf16UnitsAndAllowsReplacingAtTheLimit)
{
    impl(box)->openKeyboard();
    for (const char* letter : {"a", "b", "c", "d", "e", "f", "g"})
    {
        type(letter);
    }
    // A new box types without limit, although it reports 0.
    EXPECT_STREQ(box->getText(), "abcdefg");
    EXPECT_EQ(box->getMaxLength(), 0);
    impl(box)->closeKeyboard();

    // The old seven letters are over the coming limit, so the text is emptied first.
    box->setText("");
    box->setMaxLength(5);
    EXPECT_EQ(box->getMaxLength(), 5);
    impl(box)->openKeyboard();
    for (const char* letter : {"a", "b", "c", "d", "e", "f"})
    {
        type(letter);
    }
    EXPECT_STREQ(box->getText(), "abcde");
    // The limit applies to the length after the replacement. 5 − 2 + 2 = 5 fits; with "xyz" it
    // would be 5 − 2 + 3 = 6, and then the whole replacement is refused instead of being cut to
    // fit.
    field(box)->replaceCharacters(3, 2, "xy");
    EXPECT_STREQ(box->getText(), "abcxy");
    field(box)->replaceCharacters(3, 2, "xyz");
    EXPECT_STREQ(box->getText(), "abcxy");
    // A character outside the basic plane takes two units.
    field(box)->replaceCharacters(0, 5, "abc\xF0\x9F\x98\x80");
    EXPECT_STREQ(box->getText(), "abc\xF0\x9F\x98\x80");
    type("d");
    EXPECT_STREQ(box->getText(), "abc\xF0\x9F\x98\x80");
    // One deletion takes the whole character, both of its units, and never leaves half of it
    // behind.
    field(box)->deleteBackward();
    EXPECT_STREQ(box->getText(), "abc");
    // Ranges outside the text and ill-formed text change nothing.
    field(box)->replaceCharacters(2, 5, "z");
    field(box)->replaceCharacters(-1, 0, "z");
    type("\xC3");
    EXPECT_STREQ(box->getText(), "abc");
}

TEST_F(EditBoxTest, PasswordTextShowsOneBulletPerByteAndStaysSecure)
{
    // The flags are set one after another on the same field: the box reports the last one, but
    // neither later flag turns the secure entry off again.
    box->setInputFlag(kEditBoxInputFlagPassword);
    box->setInputFlag(kEditBoxInputFlagSensitive);
    box->setInputFlag(7);
    EXPECT_EQ(box->getInputFlag(), 7);
    EXPECT_TRUE(field(box)->isSecureTextEntry());
    EXPECT_TRUE(field(box)->isAutocorrectionOff());

    struct Case
    {
        const char* text;
        int bullets;
    };
    // The second text has two characters of three bytes each, so it shows six bullets and not two.
    const Case cases[] = {{"abc", 3}, {"\xE6\x97\xA5\xE6\x9C\xAC", 6}, {"", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        box->setText(c.text);
        std::string expected;
        for (int i = 0; i < c.bullets; ++i)
        {
            expected += kBullet;
        }
        EXPECT_EQ(std::string(impl(box)->getTextLabel()->getString()), expected);
        // Only the label is masked; the box still hands out the real text.
        EXPECT_STREQ(box->getText(), c.text);
    }

    // The field's line while editing is masked too.
    impl(box)->openKeyboard();
    // The last case left the box empty, so these two letters are the whole text.
    type("pw");
    EXPECT_EQ(std::string(impl(box)->getFieldLabel()->getString()),
              std::string(kBullet) + kBullet);
}

TEST_F(EditBoxTest, InputModesAndFlagsSetTheFieldsKeyboard)
{
    struct Case
    {
        int mode;
        KeyboardType keyboard;
    };
    const Case cases[] = {
        {kEditBoxInputModeAny, KeyboardType::kDefault},
        {kEditBoxInputModeEmailAddr, KeyboardType::kEmailAddress},
        {kEditBoxInputModeNumeric, KeyboardType::kNumbersAndPunctuation},
        {kEditBoxInputModePhoneNumber, KeyboardType::kPhonePad},
        {kEditBoxInputModeUrl, KeyboardType::kUrl},
        {kEditBoxInputModeDecimal, KeyboardType::kDecimalPad},
        {kEditBoxInputModeSingleLine, KeyboardType::kDefault},
    };
    // Single line is the mode of a new box, before any call sets one.
    EXPECT_EQ(box->getInputMode(), kEditBoxInputModeSingleLine);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        box->setInputMode(c.mode);
        EXPECT_EQ(box->getInputMode(), c.mode);
        EXPECT_EQ(field(box)->getKeyboardType(), c.keyboard);
    }

    // Capitalisation comes from the input flag, not from the input mode, and has no effect on the
    // secure entry.
    box->setInputFlag(kEditBoxInputFlagInitialCapsWord);
    EXPECT_EQ(field(box)->getAutocapitalizationType(), AutocapitalizationType::kWords);
    box->setInputFlag(kEditBoxInputFlagInitialCapsSentence);
    EXPECT_EQ(field(box)->getAutocapitalizationType(), AutocapitalizationType::kSentences);
    EXPECT_FALSE(field(box)->isSecureTextEntry());
    box->setReturnType(kKeyboardReturnTypeSearch);
    EXPECT_EQ(field(box)->getReturnKeyType(), ReturnKeyType::kSearch);
}

TEST_F(EditBoxTest, FontNamesAndSizesAreForwardedOnceBothAreKnown)
{
    SGLabelTTF* text = impl(box)->getTextLabel();
    const float initialSize = text->getFontSize();
    EXPECT_FLOAT_EQ(initialSize, 13.0f);
    // A name alone is only remembered. Setting the size completes the pair, and both reach the
    // label together.
    box->setFontName("Serif");
    EXPECT_FLOAT_EQ(text->getFontSize(), initialSize);
    EXPECT_STRNE(text->getFontName(), "Serif");
    box->setFontSize(9);
    EXPECT_STREQ(text->getFontName(), "Serif");
    EXPECT_FLOAT_EQ(text->getFontSize(), 9.0f);
    // Without a name the whole call is ignored, including its size of 20.
    box->setFont(nullptr, 20);
    EXPECT_FLOAT_EQ(text->getFontSize(), 9.0f);
    box->setFontColor(sgColor3B{10, 20, 30});
    EXPECT_EQ(text->getColor(), (sgColor3B{10, 20, 30}));
    box->setPlaceholderFontColor(sgColor3B{1, 2, 3});
    EXPECT_EQ(impl(box)->getPlaceholderLabel()->getColor(), (sgColor3B{1, 2, 3}));
}

TEST_F(EditBoxTest, AWideTextIsCutTenPointsShortOfTheBox)
{
    // The label keeps 100 − 10 = 90 points of the text by narrowing its texture rectangle. A short
    // text is not stretched to that width.
    box->setText("a text far too wide for a box of one hundred points");
    const SGRect shown = impl(box)->getTextLabel()->getTextureRect();
    EXPECT_FLOAT_EQ(shown.size.width, 90.0f);
    box->setText("ab");
    EXPECT_LT(impl(box)->getTextLabel()->getTextureRect().size.width, 90.0f);
}

TEST_F(EditBoxTest, TheFieldSitsOverTheBoxInWindowPixels)
{
    // The box spans (14, 54) to (114, 74) on the 128-pixel surface: its top-left corner is
    // 54 pixels below the top edge.
    const EditBoxTextField* text = field(box);
    EXPECT_FLOAT_EQ(text->getOrigin().x, 14.0f);
    EXPECT_FLOAT_EQ(text->getOrigin().y, 54.0f);
    EXPECT_TRUE(text->getSize().equals(SGSize(100, 20)));
    // The upper edge moves to 30 + 10 = 40, which is 128 − 40 = 88 pixels from the top. The field
    // follows the box at once, without a frame in between.
    box->setPosition(SGPoint(64, 30));
    EXPECT_FLOAT_EQ(text->getOrigin().y, 88.0f);
}

TEST_F(EditBoxTest, KeyboardShiftIsTheOverlapOfACoveredBox)
{
    KeyboardNotificationInfo keyboard;
    keyboard.end = SGRect(0, 0, 128, 45);
    SGIMEDispatcher* dispatcher = SGIMEDispatcher::sharedDispatcher();

    // The box's bottom at 54, lowered by 4, stays above the keyboard's top at 45.
    dispatcher->dispatchKeyboardWillShow(keyboard);
    EXPECT_FLOAT_EQ(box->getKeyboardShift(), 0.0f);

    box->setPosition(SGPoint(64, 30));
    dispatcher->dispatchKeyboardWillShow(keyboard);
    // The bottom edge is now at 20, lowered by 4 to 16, so the keyboard reaches 45 − 16 = 29 above
    // it.
    EXPECT_FLOAT_EQ(box->getKeyboardShift(), 45.0f - 16.0f);
    dispatcher->dispatchKeyboardWillHide(keyboard);
}

TEST_F(EditBoxTest, DrawsThePlaceholderInGreyThenTheTextInWhite)
{
    // The brightest red channel over the box's left half, where its line of text starts.
    auto brightest = [this]
    {
        step();
        int found = 0;
        for (int y = 56; y < 72; ++y)
        {
            for (int x = 16; x < 64; ++x)
            {
                found = std::max(found, static_cast<int>(readPixel(x, y).r));
            }
        }
        return found;
    };
    // The empty box has to read 0 here, otherwise the later readings could come from something
    // other than the text.
    EXPECT_EQ(brightest(), 0) << "an empty box without a background draws nothing";
    box->setPlaceHolder("Name");
    EXPECT_NEAR(brightest(), 166, 2) << saveFrame("edit_box_placeholder");
    box->setText("Ann");
    EXPECT_NEAR(brightest(), 255, 2) << saveFrame("edit_box_text");

    // While editing, the field's line shows the typed text and the labels are hidden.
    box->setText("");
    // From here on the field's own line is drawn, and it must use the same grey and white as the
    // labels.
    impl(box)->openKeyboard();
    EXPECT_NEAR(brightest(), 166, 2) << saveFrame("edit_box_editing_empty");
    type("W");
    EXPECT_NEAR(brightest(), 255, 2) << saveFrame("edit_box_editing_text");
}

TEST_F(EditBoxTest, HandlerIdsAreReleasedWhenReplacedUnregisteredOrWhenTheBoxDies)
{
    box->registerScriptEditBoxHandler(5);
    box->registerScriptEditBoxHandler(6);
    EXPECT_EQ(scriptLog.removedHandlers, (std::vector<int>{5}));
    box->unregisterScriptEditBoxHandler();
    // The second call finds no handler and must not release 6 again. An id of 0 means that none is
    // registered.
    box->unregisterScriptEditBoxHandler();
    EXPECT_EQ(scriptLog.removedHandlers, (std::vector<int>{5, 6}));
    EXPECT_EQ(box->getScriptEditBoxHandler(), 0);

    box->registerScriptEditBoxHandler(8);
    impl(box)->openKeyboard();
    takeEvents();
    // The box leaves the scene while editing and dies: the keyboard closes, the id goes.
    box->removeFromParentAndCleanup(true);
    box = nullptr;
    // The pointer is cleared above because the box may be gone by now; only the log and the
    // dispatcher are looked at after this frame.
    step();
    EXPECT_EQ(scriptLog.removedHandlers, (std::vector<int>{5, 6, 8}));
    EXPECT_EQ(SGIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), nullptr);
}

} // namespace
