#pragma once

#include "core/input/SGIMEDelegate.h"
#include "gui/editbox/SystemTextField.h"

namespace gui
{

// The text field over the engine's input method: while shown it is the IME dispatcher's
// attached receiver, so the platform's text input (SDL2 text events in a window, the
// headless view's calls otherwise) types into it; a line feed is the return key. The view
// opens the keyboard when the field attaches and closes it when it lets go.
class ImeTextField : public SystemTextField, public engine2d::SGIMEDelegate
{
public:
    ImeTextField() = default;

    void show() override;
    void hide() override;

protected:
    bool canAttachWithIME() override;
    void didAttachWithIME() override;
    bool canDetachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, int length) override;
    void deleteBackward() override;
    std::string getContentText() override;

private:
    bool m_isDetaching = false;
};

} // namespace gui
