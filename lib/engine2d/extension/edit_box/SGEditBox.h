#pragma once

#include "core/input/SGIMEDelegate.h"
#include "extension/controls/SGControlButton.h"

#include <memory>
#include <string>

namespace engine2d::extension
{

class SGEditBoxImpl;

// Keyboard return types: the return key's label and the script event that ends editing.
enum
{
    kKeyboardReturnTypeDefault = 0,
    kKeyboardReturnTypeDone = 1,
    kKeyboardReturnTypeSend = 2,
    kKeyboardReturnTypeSearch = 3,
    kKeyboardReturnTypeGo = 4,
};

// Input modes: the kind of keyboard offered.
enum
{
    kEditBoxInputModeAny = 0,
    kEditBoxInputModeEmailAddr = 1,
    kEditBoxInputModeNumeric = 2,
    kEditBoxInputModePhoneNumber = 3,
    kEditBoxInputModeUrl = 4,
    kEditBoxInputModeDecimal = 5,
    kEditBoxInputModeSingleLine = 6,
};

// Input flags: secure entry and the typing aids. A flag once set stays set.
enum
{
    kEditBoxInputFlagPassword = 0,
    kEditBoxInputFlagSensitive = 1,
    kEditBoxInputFlagInitialCapsWord = 2,
    kEditBoxInputFlagInitialCapsSentence = 3,
    kEditBoxInputFlagInitialCapsAllCharacters = 4,
};

// A single-line text input: a button on a nine-slice background that shows its text (or its
// placeholder) while idle and, when tapped, edits in the platform's text field over itself.
// Scripts follow the editing through one handler id that hears named events: "began",
// "changed", then the return-type event and "ended". The box owns its platform half and its
// handler id, which it releases when replaced, unregistered or when the box dies. Main thread.
class SGEditBox : public SGControlButton, public SGIMEDelegate
{
public:
    SGEditBox();
    ~SGEditBox() override;

    // Autoreleased; null when the box cannot be made. The pressed and disabled backgrounds
    // may be null.
    static SGEditBox* create(const SGSize& size, SGScale9Sprite* normalBackground,
                             SGScale9Sprite* pressedBackground = nullptr,
                             SGScale9Sprite* disabledBackground = nullptr);

    bool initEditBox(const SGSize& size, SGScale9Sprite* background);

    // Opens the keyboard; the box's own action for a tap.
    void openOnTap(SGObject* sender, int controlEvent);

    // Null texts and font names are ignored.
    void setText(const char* text);
    // "" when the box has no text.
    const char* getText();
    void setFont(const char* fontName, int fontSize);
    // Forwarded once a size is known.
    void setFontName(const char* fontName);
    // Forwarded once a name is known.
    void setFontSize(int fontSize);
    void setFontColor(const sgColor3B& color);
    void setPlaceholderFont(const char* fontName, int fontSize);
    void setPlaceholderFontName(const char* fontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const sgColor3B& color);
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder();
    void setInputMode(int inputMode);
    int getInputMode() const;
    // Values of 5 and above are ignored.
    void setInputFlag(int inputFlag);
    int getInputFlag() const;
    void setReturnType(int returnType);
    int getReturnType() const;
    // Negative: unlimited.
    void setMaxLength(int maxLength);
    // 0 until setMaxLength, although typing starts unlimited.
    int getMaxLength() const;

    // Keeps the id and releases the one held before through the script engine.
    void registerScriptEditBoxHandler(int handler);
    void unregisterScriptEditBoxHandler();
    int getScriptEditBoxHandler() const;
    // Calls the held handler with the event name and the box.
    void sendScriptEditBoxEvent(const char* eventName);

    // The platform half, for the platform's own tests.
    SGEditBoxImpl* getImpl() const;
    // The view shift last asked for to keep the box above the keyboard, in points.
    float getKeyboardShift() const;

    using SGControlButton::setPosition;
    void setPosition(const SGPoint& position) override;
    void setVisible(bool visible) override;
    void setContentSize(const SGSize& size) override;
    void setAnchorPoint(const SGPoint& anchorPoint) override;
    void visit() override;
    void onEnter() override;
    void onExit() override;

protected:
    void keyboardWillShow(KeyboardNotificationInfo& info) override;
    void keyboardWillHide(KeyboardNotificationInfo& info) override;

private:
    // The box's rectangle in world points.
    SGRect worldRect();

    std::unique_ptr<SGEditBoxImpl> m_impl;
    int m_inputMode = kEditBoxInputModeSingleLine;
    int m_inputFlag = kEditBoxInputFlagInitialCapsAllCharacters;
    int m_returnType = kKeyboardReturnTypeDefault;
    std::string m_placeholder;
    std::string m_fontName;
    std::string m_placeholderFontName;
    int m_fontSize = -1;
    int m_placeholderFontSize = -1;
    int m_maxLength = 0;
    float m_keyboardShift = 0.0f;
    int m_scriptEditBoxHandler = 0;
};

} // namespace engine2d::extension
