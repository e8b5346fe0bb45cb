#pragma once

namespace engine2d
{

// Receiver of the back and menu keys. A keypad delegate must also be an SGObject: the keypad
// dispatcher retains that part while the delegate is registered.
class SGKeypadDelegate
{
public:
    virtual ~SGKeypadDelegate() = default;

    virtual void keyBackClicked()
    {
    }

    virtual void keyMenuClicked()
    {
    }
};

} // namespace engine2d
