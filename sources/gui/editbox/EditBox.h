#pragma once

#include "core/input/SGIMEDelegate.h"
#include "gui/widgets/Label.h"

#include <string>

namespace gui
{

// The text input widget: draws its text (asterisks for passwords) like a label, while the
// typing happens in the shared text field that a touch on it opens; the field's text comes
// back when return is pressed. It also passes the engine's keyboard notifications on to its
// receivers as events while it has the focus. Registered with the IME dispatcher while it
// lives, but never attaches to it.
class EditBox : public Label, public engine2d::SGIMEDelegate
{
public:
    ~EditBox() override;

    // Autoreleased.
    static EditBox* create();

    bool onTouchBegan(const engine2d::SGPoint& point) override;
    // Opens the keyboard on this box's text.
    void onTouchEnded(const engine2d::SGPoint& point) override;
    void onTouchCancelled(const engine2d::SGPoint& point) override;
    // Closes the keyboard; what was typed is dropped.
    void onFocusLost(Widget* newFocus) override;
    void refreshContent() override;

    // At most the first max chars characters are kept (0: all).
    void setText(const std::wstring& text) override;
    void setText(const std::string& text) override;
    const std::string& getText() const;
    void setMaxChars(unsigned int count);
    unsigned int getMaxChars() const;
    void setNumeric(bool numeric);
    bool getNumeric() const;
    void setPassword(bool password);
    bool getPassword() const;
    const std::string& getPlaceholder() const;
    void setPlaceholder(const std::string& text);
    // The duration of the last keyboard notification.
    float getNotifyInfo() const;
    // Places the shared field over the box; nothing before the field exists.
    void adjustPosition();

    void keyboardWillShow(engine2d::KeyboardNotificationInfo& info) override;
    void keyboardDidShow(engine2d::KeyboardNotificationInfo& info) override;
    void keyboardWillHide(engine2d::KeyboardNotificationInfo& info) override;
    void keyboardDidHide(engine2d::KeyboardNotificationInfo& info) override;

private:
    // Stores the notification and dispatches the event at once, while the box has the focus.
    void notifyKeyboard(const engine2d::KeyboardNotificationInfo& info, int eventId);

    std::string m_text;
    std::wstring m_wideText;
    unsigned int m_maxChars = 0;
    bool m_isNumeric = false;
    bool m_isPassword = false;
    std::string m_placeholder;
    engine2d::SGRect m_keyboardBegin;
    engine2d::SGRect m_keyboardEnd;
    float m_keyboardDuration = 0.0f;
};

} // namespace gui
