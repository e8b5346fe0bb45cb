#pragma once

#include <vector>

namespace engine2d
{

class SGIMEDelegate;
struct KeyboardNotificationInfo;

// Connects the keyboard to at most one attached text receiver: typed text and backspace go
// to the attached delegate, keyboard show and hide notifications to every registered one.
// Delegates are not owned. Main thread only.
class SGIMEDispatcher
{
public:
    // Created on first use and kept until the process ends, so delegates destroyed during
    // exit can still unregister.
    static SGIMEDispatcher* sharedDispatcher();

    // Null or already registered delegates change nothing.
    void addDelegate(SGIMEDelegate* delegate);
    // Unregisters; an attached delegate is let go without its detach notification.
    void removeDelegate(SGIMEDelegate* delegate);

    // Attaches a registered delegate that agrees, after the attached one (if any) agreed to
    // detach. Attaching the attached delegate again repeats both notifications.
    bool attachDelegateWithIME(SGIMEDelegate* delegate);
    // Detaches the attached delegate when it agrees.
    bool detachDelegateWithIME(SGIMEDelegate* delegate);

    // UTF-8 bytes, not zero-terminated; nothing for null text, a length ≤ 0 or no delegate.
    void dispatchInsertText(const char* text, int length);
    void dispatchDeleteBackward();
    void dispatchKeyboardWillShow(KeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(KeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(KeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(KeyboardNotificationInfo& info);

    // The attached delegate, or null.
    SGIMEDelegate* getAttachedDelegate() const;
    bool isRegistered(const SGIMEDelegate* delegate) const;

private:
    SGIMEDispatcher() = default;

    template <typename Notify> void notifyAll(Notify notify);

    std::vector<SGIMEDelegate*> m_delegates;
    SGIMEDelegate* m_attachedDelegate = nullptr;
};

} // namespace engine2d
