#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

#include <vector>

namespace engine2d
{

class SGKeypadDelegate;
class SGKeypadHandler;

// Keypad message types.
constexpr int kTypeBackClicked = 1;
constexpr int kTypeMenuClicked = 2;

// Hands the back and menu keys to the registered keypad delegates in registration order.
// Changes asked for during a dispatch wait until it ends, removals first. Main thread only.
class SGKeypadDispatcher : public SGObject
{
public:
    SGKeypadDispatcher();
    ~SGKeypadDispatcher() override;

    // Null does nothing; a delegate added twice is called twice.
    void addDelegate(SGKeypadDelegate* delegate);
    // Removes the first registration of the delegate; null does nothing.
    void removeDelegate(SGKeypadDelegate* delegate);
    void forceAddDelegate(SGKeypadDelegate* delegate);
    void forceRemoveDelegate(SGKeypadDelegate* delegate);

    // kTypeBackClicked or kTypeMenuClicked; other types reach nobody. Returns true.
    bool dispatchKeypadMSG(int type);

private:
    std::vector<Retained<SGKeypadHandler>> m_delegates;
    bool m_isLocked = false;
    bool m_isToAdd = false;
    bool m_isToRemove = false;
    std::vector<SGKeypadDelegate*> m_handlersToAdd;
    std::vector<SGKeypadDelegate*> m_handlersToRemove;
};

} // namespace engine2d
