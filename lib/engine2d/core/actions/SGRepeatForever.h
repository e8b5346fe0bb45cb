#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/Retained.h"

namespace engine2d
{

// Runs an interval action again and again, never done. Time past the end of a cycle carries
// into the next, so cycles do not drift. Stopping it leaves the inner action as it is.
// Retains the action.
class SGRepeatForever : public SGActionInterval
{
public:
    SGRepeatForever();
    ~SGRepeatForever() override;

    // Autoreleased; null, after logging, for a null action. The duration stays 0.
    static SGRepeatForever* create(SGActionInterval* action);
    bool initWithAction(SGActionInterval* action);

    SGObject* copyInto(SGCopyTarget* target) override;
    bool isDone() const override;
    void startWithTarget(SGNode* target) override;
    void step(float dt) override;

    // A repeat-forever of the inner action's reverse; null, after logging, when it has none.
    SGActionInterval* reverse() override;

private:
    Retained<SGActionInterval> m_innerAction;
};

} // namespace engine2d
