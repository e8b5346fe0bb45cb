#pragma once

#include "core/math/SGRect.h"

#include <string>

namespace engine2d
{

// What the GL view reports with a keyboard notification: where the keyboard starts and ends
// its movement, in design points, and how long it takes.
struct KeyboardNotificationInfo
{
    SGRect begin;
    SGRect end;
    float duration = 0.0f;
};

// A receiver of the keyboard's text. Constructing one registers it with the IME dispatcher
// and destroying it unregisters it; it gets typed text only while attached. The base answers
// no to attaching and detaching and ignores everything. Main thread only.
class SGIMEDelegate
{
public:
    virtual ~SGIMEDelegate();

    // Asks the IME dispatcher to attach or detach this delegate; true when it did.
    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class SGIMEDispatcher;

    SGIMEDelegate();
    SGIMEDelegate(const SGIMEDelegate&) = delete;
    SGIMEDelegate& operator=(const SGIMEDelegate&) = delete;

    virtual bool canAttachWithIME()
    {
        return false;
    }

    virtual void didAttachWithIME()
    {
    }

    virtual bool canDetachWithIME()
    {
        return false;
    }

    virtual void didDetachWithIME()
    {
    }

    // The bytes are UTF-8 and not zero-terminated.
    virtual void insertText(const char* text, int length)
    {
    }

    virtual void deleteBackward()
    {
    }

    virtual std::string getContentText()
    {
        return std::string();
    }

    virtual void keyboardWillShow(KeyboardNotificationInfo& info)
    {
    }

    virtual void keyboardDidShow(KeyboardNotificationInfo& info)
    {
    }

    virtual void keyboardWillHide(KeyboardNotificationInfo& info)
    {
    }

    virtual void keyboardDidHide(KeyboardNotificationInfo& info)
    {
    }
};

} // namespace engine2d
