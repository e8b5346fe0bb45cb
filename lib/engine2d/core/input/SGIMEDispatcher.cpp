/*
 * Keeps a list of registered delegates and a pointer to the one that receives typing. Attaching
 * and detaching first ask the delegates concerned, then change the pointer, then notify. Text and
 * backspace follow the pointer, while the keyboard notifications walk a copy of the list. The
 * pointer refers to a registered delegate or is null, which is why removal clears it too.
 */
#include "core/input/SGIMEDispatcher.h"

#include "core/input/SGIMEDelegate.h"

#include <algorithm>

namespace engine2d
{

SGIMEDispatcher* SGIMEDispatcher::sharedDispatcher()
{
    // Never destroyed: delegates that are static objects unregister after exit begins.
    static SGIMEDispatcher* dispatcher = new SGIMEDispatcher();
    return dispatcher;
}

bool SGIMEDispatcher::isRegistered(const SGIMEDelegate* delegate) const
{
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

SGIMEDelegate* SGIMEDispatcher::getAttachedDelegate() const
{
    return m_attachedDelegate;
}

void SGIMEDispatcher::addDelegate(SGIMEDelegate* delegate)
{
    if (delegate == nullptr || isRegistered(delegate))
    {
        return;
    }
    m_delegates.push_back(delegate);
}

// Runs from the delegate's base destructor, when its derived part is already gone, so it compares
// pointers and calls no method of the delegate.
void SGIMEDispatcher::removeDelegate(SGIMEDelegate* delegate)
{
    auto found = std::find(m_delegates.begin(), m_delegates.end(), delegate);
    if (delegate == nullptr || found == m_delegates.end())
    {
        return;
    }
    if (delegate == m_attachedDelegate)
    {
        m_attachedDelegate = nullptr;
    }
    m_delegates.erase(found);
}

bool SGIMEDispatcher::attachDelegateWithIME(SGIMEDelegate* delegate)
{
    if (delegate == nullptr || !isRegistered(delegate))
    {
        return false;
    }
    if (m_attachedDelegate != nullptr)
    {
        // Both are asked before anything changes, so a refusal by either leaves the current
        // delegate attached. If the current one refuses, the new one is not asked.
        if (!m_attachedDelegate->canDetachWithIME() || !delegate->canAttachWithIME())
        {
            return false;
        }
        SGIMEDelegate* previous = m_attachedDelegate;
        // Cleared before the notification, so that the previous delegate no longer finds itself
        // attached when it is told.
        m_attachedDelegate = nullptr;
        previous->didDetachWithIME();
    }
    else if (!delegate->canAttachWithIME())
    {
        return false;
    }
    // Set before the notification, so a delegate that queries the dispatcher from didAttachWithIME
    // already finds itself attached.
    m_attachedDelegate = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool SGIMEDispatcher::detachDelegateWithIME(SGIMEDelegate* delegate)
{
    if (delegate == nullptr || delegate != m_attachedDelegate || !delegate->canDetachWithIME())
    {
        return false;
    }
    m_attachedDelegate = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void SGIMEDispatcher::dispatchInsertText(const char* text, int length)
{
    if (text == nullptr || length <= 0 || m_attachedDelegate == nullptr)
    {
        return;
    }
    m_attachedDelegate->insertText(text, length);
}

void SGIMEDispatcher::dispatchDeleteBackward()
{
    if (m_attachedDelegate != nullptr)
    {
        m_attachedDelegate->deleteBackward();
    }
}

template <typename Notify> void SGIMEDispatcher::notifyAll(Notify notify)
{
    // A copy: a delegate may unregister (or destroy another) from its notification.
    const std::vector<SGIMEDelegate*> delegates = m_delegates;
    for (SGIMEDelegate* delegate : delegates)
    {
        // Checked against the live list at each step, because an earlier notification may have
        // removed this delegate and left a dangling pointer in the copy. Delegates added meanwhile
        // are not in the copy and miss this round.
        if (isRegistered(delegate))
        {
            notify(delegate);
        }
    }
}

void SGIMEDispatcher::dispatchKeyboardWillShow(KeyboardNotificationInfo& info)
{
    notifyAll([&info](SGIMEDelegate* delegate) { delegate->keyboardWillShow(info); });
}

void SGIMEDispatcher::dispatchKeyboardDidShow(KeyboardNotificationInfo& info)
{
    notifyAll([&info](SGIMEDelegate* delegate) { delegate->keyboardDidShow(info); });
}

void SGIMEDispatcher::dispatchKeyboardWillHide(KeyboardNotificationInfo& info)
{
    notifyAll([&info](SGIMEDelegate* delegate) { delegate->keyboardWillHide(info); });
}

void SGIMEDispatcher::dispatchKeyboardDidHide(KeyboardNotificationInfo& info)
{
    notifyAll([&info](SGIMEDelegate* delegate) { delegate->keyboardDidHide(info); });
}

} // namespace engine2d
