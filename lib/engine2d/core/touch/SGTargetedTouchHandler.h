#pragma once

#include "core/base/Retained.h"
#include "core/base/SGSet.h"
#include "core/touch/SGTouchHandler.h"

namespace engine2d
{

// Registration of a delegate that claims touches one at a time: it keeps the touches it
// claimed until they end or are cancelled, and may swallow them so that nobody after it
// sees them.
class SGTargetedTouchHandler : public SGTouchHandler
{
public:
    SGTargetedTouchHandler();

    // Autoreleased; null when the delegate is refused.
    static SGTargetedTouchHandler* handlerWithDelegate(SGTouchDelegate* delegate, int priority,
                                                       bool swallowsTouches);

    bool initWithDelegate(SGTouchDelegate* delegate, int priority, bool swallowsTouches);

    bool isSwallowsTouches() const;
    void setSwallowsTouches(bool swallowsTouches);
    SGSet* getClaimedTouches() const;

    bool isTargeted() const override;

private:
    using SGTouchHandler::initWithDelegate;

    bool m_isSwallowsTouches = false;
    Retained<SGSet> m_claimedTouches;
};

} // namespace engine2d
