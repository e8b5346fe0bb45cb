#pragma once

#include "core/base/SGObject.h"

namespace engine2d
{

class SGKeypadDelegate;

// A keypad delegate's registration with the keypad dispatcher; retains the delegate's object
// part.
class SGKeypadHandler : public SGObject
{
public:
    ~SGKeypadHandler() override;

    // Autoreleased; null when the delegate is refused.
    static SGKeypadHandler* handlerWithDelegate(SGKeypadDelegate* delegate);

    // False, after logging, for a null delegate or one that is not an SGObject.
    virtual bool initWithDelegate(SGKeypadDelegate* delegate);

    SGKeypadDelegate* getDelegate() const;

private:
    SGKeypadDelegate* m_delegate = nullptr;
    SGObject* m_delegateObject = nullptr;
};

} // namespace engine2d
