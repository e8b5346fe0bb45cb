#pragma once

#include "core/math/SGRect.h"
#include "gui/gui_types.h"

#include <string>

namespace gui
{

// What the shared text field tells its delegate while the user types.
class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;
    // Whether replacing length characters from start with replacementLength characters
    // may go ahead; lengths count wide characters.
    virtual bool shouldChangeCharacters(int start, int length, int replacementLength) = 0;
    // The text changed by an edit.
    virtual void textChanged() = 0;
    // The return key; the answer is ignored by the field.
    virtual bool textFieldShouldReturn() = 0;
    // Editing ended: the field lost the keyboard.
    virtual void textFieldDidEndEditing() = 0;
};

// Keyboard kinds of the text field.
constexpr int kKeyboardDefault = 0;
constexpr int kKeyboardNumbersAndPunctuation = 2;

// The one text input field that edit boxes type through: a frame over the screen in points,
// its text (UTF-8), placeholder, secure entry and keyboard kind, and its looks. Shown, it
// holds the keyboard and reports edits to its delegate; the backends differ only in where
// the key presses come from and how the field is drawn. Main thread only.
class SystemTextField
{
public:
    virtual ~SystemTextField() = default;

    // Shows the field and takes the keyboard.
    virtual void show();
    // Gives the keyboard up and hides the field, ending the editing.
    virtual void hide();
    bool isShown() const
    {
        return m_isShown;
    }

    void setDelegate(TextFieldDelegate* delegate)
    {
        m_delegate = delegate;
    }
    const std::string& getText() const
    {
        return m_text;
    }
    void setText(const std::string& text)
    {
        m_text = text;
    }
    const std::string& getPlaceholder() const
    {
        return m_placeholder;
    }
    void setPlaceholder(const std::string& text)
    {
        m_placeholder = text;
    }
    bool isSecureTextEntry() const
    {
        return m_isSecure;
    }
    void setSecureTextEntry(bool secure)
    {
        m_isSecure = secure;
    }
    int getKeyboardType() const
    {
        return m_keyboardType;
    }
    void setKeyboardType(int type)
    {
        m_keyboardType = type;
    }
    const engine2d::SGRect& getFrame() const
    {
        return m_frame;
    }
    void setFrame(const engine2d::SGRect& frame)
    {
        m_frame = frame;
    }
    float getFontSize() const
    {
        return m_fontSize;
    }
    void setFontSize(float size)
    {
        m_fontSize = size;
    }
    const Color& getTextColor() const
    {
        return m_textColor;
    }
    void setTextColor(const Color& color)
    {
        m_textColor = color;
    }
    const Color& getBackgroundColor() const
    {
        return m_backgroundColor;
    }
    void setBackgroundColor(const Color& color)
    {
        m_backgroundColor = color;
    }

    // The edits a keyboard makes, through the delegate's checks: typed UTF-8 text (each
    // character asked for on its own), the backspace key and the return key.
    void typeText(const std::string& text);
    void deleteBackward();
    void pressReturn();

protected:
    TextFieldDelegate* m_delegate = nullptr;

private:
    bool m_isShown = false;
    std::string m_text;
    std::string m_placeholder;
    bool m_isSecure = false;
    int m_keyboardType = kKeyboardDefault;
    engine2d::SGRect m_frame;
    float m_fontSize = 0.0f;
    Color m_textColor = {0, 0, 0, 255};
    Color m_backgroundColor = kColorWhite;
};

} // namespace gui
