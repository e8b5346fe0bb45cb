#pragma once

#include "core/base/RetainedDelegate.h"
#include "core/base/SGObject.h"

namespace engine2d
{

class SGTouchDelegate;

// A touch delegate's registration with the touch dispatcher: the delegate and its priority.
// The delegate must also be an SGObject; that object part is retained while registered.
class SGTouchHandler : public SGObject
{
public:
    // False, after logging, for a null delegate or one that is not an SGObject.
    virtual bool initWithDelegate(SGTouchDelegate* delegate, int priority);

    SGTouchDelegate* getDelegate() const;
    int getPriority() const;
    void setPriority(int priority);
    int getEnabledSelectors() const;
    void setEnabledSelectors(int selectors);

    // Targeted handlers claim touches one by one; standard ones take the whole set.
    virtual bool isTargeted() const = 0;

private:
    RetainedDelegate<SGTouchDelegate> m_delegate;
    int m_priority = 0;
    int m_enabledSelectors = 0;
};

} // namespace engine2d
