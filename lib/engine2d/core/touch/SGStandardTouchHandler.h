#pragma once

#include "core/touch/SGTouchHandler.h"

namespace engine2d
{

// Registration of a delegate that sees the whole set of touches nobody swallowed.
class SGStandardTouchHandler : public SGTouchHandler
{
public:
    // Autoreleased; null when the delegate is refused.
    static SGStandardTouchHandler* handlerWithDelegate(SGTouchDelegate* delegate, int priority);

    bool isTargeted() const override;
};

} // namespace engine2d
