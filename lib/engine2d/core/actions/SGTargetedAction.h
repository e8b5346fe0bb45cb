#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/Retained.h"

namespace engine2d
{

class SGNode;

// Runs an action on a fixed node (the forced target) whatever node runs this action. Retains
// the forced target and the action. Stopping it stops the inner action only.
class SGTargetedAction : public SGActionInterval
{
public:
    SGTargetedAction();
    ~SGTargetedAction() override;

    // Autoreleased; null, after logging, for a null action. The forced target may be null.
    static SGTargetedAction* create(SGNode* target, SGFiniteTimeAction* action);
    bool initWithTarget(SGNode* target, SGFiniteTimeAction* action);

    // Keeps the same forced target and copies the inner action.
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void stop() override;
    void update(float time) override;

    SGNode* getForcedTarget() const;
    void setForcedTarget(SGNode* target);

private:
    Retained<SGNode> m_forcedTarget;
    Retained<SGFiniteTimeAction> m_action;
};

} // namespace engine2d
