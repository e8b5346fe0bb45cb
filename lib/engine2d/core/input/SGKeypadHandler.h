#pragma once

#include "core/base/RetainedDelegate.h"
#include "core/base/SGObject.h"

namespace engine2d
{

class SGKeypadDelegate;

// A keypad delegate's registration with the keypad dispatcher; retains the delegate's object
// part.
class SGKeypadHandler : public SGObject
{
public:
    // Autoreleased; null when the delegate is refused.
    static SGKeypadHandler* handlerWithDelegate(SGKeypadDelegate* delegate);

    // False, after logging, for a null delegate or one that is not an SGObject.
    virtual bool initWithDelegate(SGKeypadDelegate* delegate);

    SGKeypadDelegate* getDelegate() const;

private:
    RetainedDelegate<SGKeypadDelegate> m_delegate;
};

} // namespace engine2d
