/*
 * Drives a text field both through the shared IME dispatcher and by direct calls, then compares
 * the entered string, its character count and the text the label draws. Typed text reaches a field
 * only while it is attached, so typing again after a line feed shows whether the field let go of
 * the keyboard. A recording delegate can veto insertion or detaching, and its log shows which
 * pieces of text it was asked about.
 */
#include "core/input/SGIMEDispatcher.h"
#include "core/label_nodes/SGTextFieldTTF.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace engine2d_test
{
namespace
{

using namespace engine2d;

// Refuses what it is told to and records inserted and deleted text.
class RecordingDelegate : public SGTextFieldDelegate
{
public:
    bool onTextFieldDetachWithIME(SGTextFieldTTF*) override
    {
        // True refuses the detach and keeps the field attached; false lets it go.
        return isRefusingDetach;
    }

    bool onTextFieldInsertText(SGTextFieldTTF*, const char* text, int length) override
    {
        log += "+" + std::string(text, static_cast<size_t>(length));
        return isRefusingInsert;
    }

    bool onTextFieldDeleteBackward(SGTextFieldTTF*, const char* text, int length) override
    {
        log += "-" + std::string(text, static_cast<size_t>(length));
        // False lets the deletion go ahead, so the log holds text that is then removed.
        return false;
    }

    bool isRefusingDetach = false;
    bool isRefusingInsert = false;
    std::string log;
};

class TextFieldTest : public SpriteSceneTest
{
protected:
    SGTextFieldTTF* makeField()
    {
        SGTextFieldTTF* field = SGTextFieldTTF::textFieldWithPlaceHolder("Name", "DejaVu Sans", 16);
        EXPECT_NE(field, nullptr);
        return field;
    }

    // What the label shows.
    static std::string shown(SGTextFieldTTF* field)
    {
        // The qualified call reads the label's own string, which may be the placeholder or
        // bullets, where the field's getString() gives the entered text.
        return field->SGLabelTTF::getString();
    }

    static void type(const std::string& text)
    {
        SGIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(),
                                                                static_cast<int>(text.size()));
    }
};

TEST_F(TextFieldTest, ALineFeedEndsTheEntryAndDropsTheRest)
{
    SGTextFieldTTF* field = makeField();
    EXPECT_EQ(shown(field), "Name");
    ASSERT_TRUE(field->attachWithIME());
    type("ab\ncd");
    EXPECT_STREQ(field->getString(), "ab");
    EXPECT_EQ(field->getCharCount(), 2);
    EXPECT_EQ(shown(field), "ab");
    // The line feed has detached the field, so this letter changes nothing.
    type("e");
    EXPECT_STREQ(field->getString(), "ab");
}

TEST_F(TextFieldTest, DelegateVetoesBlockTextAndTheLineFeedTogether)
{
    SGTextFieldTTF* field = makeField();
    RecordingDelegate delegate;
    field->setDelegate(&delegate);
    ASSERT_TRUE(field->attachWithIME());
    delegate.isRefusingInsert = true;
    // Only "ab" is offered to the delegate. Its refusal also cancels the line feed, so the field
    // stays attached and "x" is offered next.
    type("ab\ncd");
    EXPECT_STREQ(field->getString(), "");
    type("x");
    EXPECT_EQ(delegate.log, "+ab+x");
    // The field is still attached; a refused detach keeps it so.
    delegate.isRefusingInsert = false;
    delegate.isRefusingDetach = true;
    type("y\n");
    EXPECT_STREQ(field->getString(), "y");
    type("z");
    EXPECT_STREQ(field->getString(), "yz");
    // A second field cannot take the keyboard from one that refuses to let go.
    SGTextFieldTTF* other = makeField();
    EXPECT_FALSE(other->attachWithIME());
    field->setDelegate(nullptr);
}

TEST_F(TextFieldTest, DeletingRemovesWholeCharacters)
{
    SGTextFieldTTF* field = makeField();
    RecordingDelegate delegate;
    field->setDelegate(&delegate);
    // Four bytes but two characters: "a" and a three-byte UTF-8 sequence, which one deletion must
    // remove whole.
    field->setString("a\xE2\x82\xAC");
    EXPECT_EQ(field->getCharCount(), 2);
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "a");
    EXPECT_EQ(field->getCharCount(), 1);
    field->deleteBackward();
    EXPECT_STREQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(shown(field), "Name");
    // Deleting from an empty field does not ask the delegate, so the log gains no third entry.
    field->deleteBackward();
    EXPECT_EQ(delegate.log, "-\xE2\x82\xAC-a");
    // The delegate lives on the stack, so the field must drop its pointer before the test returns.
    field->setDelegate(nullptr);
}

TEST_F(TextFieldTest, SecureEntryShowsABulletPerByte)
{
    SGTextFieldTTF* field = makeField();
    field->setString("\xE2\x82\xAC");
    field->setSecureTextEntry(true);
    // Three bullets, each three bytes long in UTF-8, stand for the three bytes of the single
    // character entered.
    EXPECT_EQ(shown(field), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_STREQ(field->getString(), "\xE2\x82\xAC");
    EXPECT_EQ(field->getContentText(), "\xE2\x82\xAC");
    field->setSecureTextEntry(false);
    EXPECT_EQ(shown(field), "\xE2\x82\xAC");
    // Null empties the field, so the new placeholder shows at once.
    field->setString(nullptr);
    field->setPlaceHolder("Password");
    EXPECT_EQ(shown(field), "Password");
}

} // namespace
} // namespace engine2d_test
