#pragma once

#include "core/base/sg_color.h"
#include "core/input/SGIMEDelegate.h"
#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

#include <string>

namespace engine2d::extension
{

// What the text field asks and tells the edit box while the user types. Lengths and positions
// count UTF-16 units, as the text system of a native field does.
class EditBoxTextFieldDelegate
{
public:
    virtual ~EditBoxTextFieldDelegate() = default;

    // Editing is about to begin; false keeps the field from taking the keyboard.
    virtual bool textFieldShouldBeginEditing() = 0;
    // Whether replacing length units from start by the replacement may go ahead.
    virtual bool shouldChangeCharacters(int start, int length, int replacementLength) = 0;
    // The text changed by an edit.
    virtual void textChanged() = 0;
    // The return key; the answer is ignored by the field.
    virtual bool textFieldShouldReturn() = 0;
    // Editing ends: the field has given the keyboard up.
    virtual void textFieldDidEndEditing() = 0;
};

// Keyboard kinds, return keys and typing aids of the text field.
enum class KeyboardType
{
    kDefault = 0,
    kNumbersAndPunctuation = 2,
    kUrl = 3,
    kPhonePad = 5,
    kEmailAddress = 7,
    kDecimalPad = 8,
};

enum class ReturnKeyType
{
    kDefault = 0,
    kGo = 1,
    kSearch = 6,
    kSend = 7,
    kDone = 9,
};

enum class AutocapitalizationType
{
    kNone = 0,
    kWords = 1,
    kSentences = 2,
    kAllCharacters = 3,
};

// The single-line text field an edit box types through. Hidden until the box opens it; as
// first responder it is the IME dispatcher's attached receiver, so the platform's text input
// (SDL2 text events in a window, calls of the headless view or of a test otherwise) types into
// it and a line feed presses return. It opens the GL view's keyboard when it takes the input
// and closes it when it lets go, also when the view lets it go for a touch elsewhere. Its
// frame is in window pixels from the top-left corner; while it has the input the view learns
// it, so an input method shows its candidates beside the field. Main thread only.
class EditBoxTextField : public SGIMEDelegate
{
public:
    EditBoxTextField(const SGPoint& origin, const SGSize& size);
    ~EditBoxTextField() override;

    void setDelegate(EditBoxTextFieldDelegate* delegate);

    // Asks the delegate, then takes the keyboard; false when either refused.
    bool becomeFirstResponder();
    // Gives the keyboard up; the delegate hears that editing ended.
    void resignFirstResponder();
    bool isFirstResponder() const;

    // The edits a keyboard makes, each through the delegate's check: text typed at the end
    // (UTF-8; a line feed alone presses return), a replacement of length units from start,
    // the backspace key (the last character) and the return key. Nothing while not editing.
    void typeText(const std::string& text);
    void replaceCharacters(int start, int length, const std::string& replacement);
    void deleteBackward() override;
    void pressReturn();

    bool isHidden() const;
    void setHidden(bool hidden);
    const std::string& getText() const;
    // In UTF-16 units; 0 for ill-formed text.
    int getTextLength() const;
    void setText(const std::string& text);
    const std::string& getPlaceholder() const;
    void setPlaceholder(const std::string& text);
    // Empty: the system font.
    const std::string& getFontName() const;
    float getFontSize() const;
    void setFont(const std::string& name, float size);
    const sgColor3B& getTextColor() const;
    void setTextColor(const sgColor3B& color);
    bool isSecureTextEntry() const;
    void setSecureTextEntry(bool secure);
    bool isAutocorrectionOff() const;
    void setAutocorrectionOff(bool off);
    AutocapitalizationType getAutocapitalizationType() const;
    void setAutocapitalizationType(AutocapitalizationType type);
    KeyboardType getKeyboardType() const;
    void setKeyboardType(KeyboardType type);
    ReturnKeyType getReturnKeyType() const;
    void setReturnKeyType(ReturnKeyType type);
    const SGPoint& getOrigin() const;
    void setOrigin(const SGPoint& origin);
    const SGSize& getSize() const;
    void setSize(const SGSize& size);

protected:
    bool canAttachWithIME() override;
    void didAttachWithIME() override;
    bool canDetachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, int length) override;
    std::string getContentText() override;

private:
    // Tells the view where the typed text shows while the field has the input.
    void placeTextInput();

    EditBoxTextFieldDelegate* m_delegate = nullptr;
    bool m_isFirstResponder = false;
    bool m_isHidden = true;
    std::string m_text;
    std::string m_placeholder;
    std::string m_fontName;
    float m_fontSize = 0.0f;
    sgColor3B m_textColor{255, 255, 255};
    bool m_isSecure = false;
    bool m_isAutocorrectionOff = false;
    AutocapitalizationType m_autocapitalization = AutocapitalizationType::kNone;
    KeyboardType m_keyboardType = KeyboardType::kDefault;
    ReturnKeyType m_returnKeyType = ReturnKeyType::kDefault;
    SGPoint m_origin;
    SGSize m_size;
};

} // namespace engine2d::extension
