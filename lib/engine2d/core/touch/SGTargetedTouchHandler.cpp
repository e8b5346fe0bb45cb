/*
 * Creates touch handlers that report themselves as targeted and carry a swallow flag and a set of
 * claimed touches. The set exists from construction, while the flag is stored during
 * initialisation and can be changed later.
 */
#include "core/touch/SGTargetedTouchHandler.h"

namespace engine2d
{

SGTargetedTouchHandler::SGTargetedTouchHandler()
    : m_claimedTouches(Retained<SGSet>::adopt(new SGSet()))
{
}

SGTargetedTouchHandler* SGTargetedTouchHandler::handlerWithDelegate(SGTouchDelegate* delegate,
                                                                    int priority,
                                                                    bool swallowsTouches)
{
    auto* handler = new SGTargetedTouchHandler();
    if (!handler->initWithDelegate(delegate, priority, swallowsTouches))
    {
        handler->release();
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool SGTargetedTouchHandler::initWithDelegate(SGTouchDelegate* delegate, int priority,
                                              bool swallowsTouches)
{
    // The base class decides whether the delegate is accepted; the flag is stored only after that.
    if (!SGTouchHandler::initWithDelegate(delegate, priority))
    {
        return false;
    }
    m_isSwallowsTouches = swallowsTouches;
    return true;
}

bool SGTargetedTouchHandler::isSwallowsTouches() const
{
    return m_isSwallowsTouches;
}

void SGTargetedTouchHandler::setSwallowsTouches(bool swallowsTouches)
{
    m_isSwallowsTouches = swallowsTouches;
}

SGSet* SGTargetedTouchHandler::getClaimedTouches() const
{
    // This is the handler's own set, not a copy, so a caller that adds or removes touches changes
    // the handler's state.
    return m_claimedTouches.get();
}

bool SGTargetedTouchHandler::isTargeted() const
{
    return true;
}

} // namespace engine2d
