/*
 * Creates autoreleased touch handlers that report themselves as not targeted.
 */
#include "core/touch/SGStandardTouchHandler.h"

namespace engine2d
{

SGStandardTouchHandler* SGStandardTouchHandler::handlerWithDelegate(SGTouchDelegate* delegate,
                                                                    int priority)
{
    auto* handler = new SGStandardTouchHandler();
    // On refusal the reference from new is released by hand, since autorelease has not been called
    // yet.
    if (!handler->initWithDelegate(delegate, priority))
    {
        handler->release();
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool SGStandardTouchHandler::isTargeted() const
{
    return false;
}

} // namespace engine2d
