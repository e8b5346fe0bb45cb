/*
 * Checks text entry, length limits, password masking, events, touch area and cloning of the text
 * field. Text arrives either through setText or through the renderer's insertion call, and the two
 * differ in the events they cause. The renderer notes an insertion or deletion at once, but the
 * listener hears of it only when a frame runs, so tests step before they take events. Tests also
 * step and take once after a mode change to start from an empty list.
 */
#include "extension/ui/widgets/TextField.h"

#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

class TextFieldTest : public WidgetSceneTest
{
protected:
    // The base set-up must run first because it creates the group that the field is added to.
    void SetUp() override
    {
        WidgetSceneTest::SetUp();
        field = TextField::create();
        field->addEventListenerTextField(&events, events.selector());
        group->addWidget(field);
    }

    void type(const char* text)
    {
        // The length passed is in bytes, not characters, which matters for the multi-byte cases
        // below.
        field->getTextFieldRenderer()->insertText(text, static_cast<int>(std::strlen(text)));
    }

    // What the label shows (the mask in password mode).
    std::string shown()
    {
        // The qualified call skips virtual dispatch and reads the label's own string, so an
        // override in the renderer cannot return the typed text instead of the mask.
        return field->getTextFieldRenderer()->SGLabelTTF::getString();
    }

    // Not owned here: the group keeps the field alive once it has been added.
    TextField* field = nullptr;
    EventRecorder events;
};

TEST_F(TextFieldTest, StartsWithThePlaceholderAndTakesTouches)
{
    EXPECT_STREQ(field->getPlaceHolder(), "input words here");
    EXPECT_STREQ(field->getFontName(), "Thonburi");
    EXPECT_EQ(field->getFontSize(), 20);
    EXPECT_TRUE(field->isTouchEnabled());
}

TEST_F(TextFieldTest, MaxLengthCountsCharactersAndNeverCutsOne)
{
    field->setMaxLengthEnabled(true);
    field->setMaxLength(5);
    field->setText("abc");
    // Three of five characters are taken, so only "de" still fits; a shortened insertion still
    // counts as one and sends its event.
    type("defg");
    EXPECT_STREQ(field->getStringValue(), "abcde");
    step();
    EXPECT_EQ(events.take(), (std::vector<int>{TEXTFIELD_EVENT_INSERT_TEXT}));
    // The field is full, so nothing goes in and no event follows.
    type("x");
    step();
    EXPECT_STREQ(field->getStringValue(), "abcde");
    EXPECT_TRUE(events.take().empty());

    struct Case
    {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"\xE4\xB8\x80\xE4\xB8\x81"
         "a",
         "\xE4\xB8\x80\xE4\xB8\x81"},
        {"\xC3\xA9\xF0\x9F\x98\x80\xC3\xA9", "\xC3\xA9\xF0\x9F\x98\x80"},
    };
    // The limit counts characters, not bytes: each expected text keeps two whole multi-byte
    // characters and drops the third character.
    field->setMaxLength(2);
    for (const Case& c : cases)
    {
        field->setText("");
        type(c.typed);
        EXPECT_STREQ(field->getStringValue(), c.kept);
    }
    field->setMaxLength(5);
    field->setText("abcdefg");
    // Lowering the limit shortens the text already there: setText had kept "abcde" under the limit
    // of 5, and now "abc" remains.
    field->setMaxLength(3);
    EXPECT_STREQ(field->getStringValue(), "abc");
}

TEST_F(TextFieldTest, PasswordModeMasksTheLabelOnly)
{
    field->setPasswordEnabled(true);
    step();
    events.take();
    type("abc");
    EXPECT_EQ(shown(), "***");
    EXPECT_STREQ(field->getStringValue(), "abc");
    field->getTextFieldRenderer()->deleteBackward();
    EXPECT_EQ(shown(), "**");
    // The style text is stored as given, but a text of two characters does not replace the mask:
    // two typed characters still show as two asterisks.
    field->setPasswordStyleText("##");
    EXPECT_STREQ(field->getPasswordStyleText(), "##");
    EXPECT_EQ(shown(), "**");
    step();
    events.take();
    // In password mode setText goes in through the insertion path, with its event.
    field->setText("xy");
    step();
    EXPECT_EQ(events.take(), (std::vector<int>{TEXTFIELD_EVENT_INSERT_TEXT}));
    field->setPasswordEnabled(false);
    step();
    events.take();
    field->setText("plain");
    step();
    EXPECT_TRUE(events.take().empty());
}

TEST_F(TextFieldTest, ReturnInsertsNothingAndEventsArriveAFrameLate)
{
    field->setText("ab");
    type("\n");
    EXPECT_STREQ(field->getStringValue(), "ab");
    EXPECT_TRUE(events.take().empty());
    // Several notifications of one kind within one frame give one event.
    field->getTextFieldRenderer()->deleteBackward();
    field->getTextFieldRenderer()->deleteBackward();
    step();
    // The exact list also shows that the line break left no insert event waiting.
    EXPECT_EQ(events.take(), (std::vector<int>{TEXTFIELD_EVENT_DELETE_BACKWARD}));
}

TEST_F(TextFieldTest, TouchAreaWidensTheHitBox)
{
    field->setPosition(SGPoint(64, 64));
    const SGSize size = field->getSize();
    // The point lies 10 above the top edge of the field, whose centre is at 64.
    const SGPoint outside(64, 64 + size.height / 2 + 10);
    EXPECT_FALSE(field->hitTest(outside));
    // A height of 60 reaches 30 above the centre, which covers the point as long as the field is
    // no taller than 40.
    field->setTouchSize(SGSize(200, 60));
    field->setTouchAreaEnabled(true);
    EXPECT_TRUE(field->hitTest(outside));
}

TEST_F(TextFieldTest, ClonesKeepPlaceholderLimitsAndMask)
{
    field->setPlaceHolder("name");
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    field->setPasswordEnabled(true);
    field->setPasswordStyleText("#");
    auto* copy = static_cast<TextField*>(field->clone());
    EXPECT_STREQ(copy->getPlaceHolder(), "name");
    EXPECT_TRUE(copy->isMaxLengthEnabled());
    EXPECT_EQ(copy->getMaxLength(), 4);
    EXPECT_TRUE(copy->isPasswordEnabled());
    EXPECT_STREQ(copy->getPasswordStyleText(), "#");
}

} // namespace
