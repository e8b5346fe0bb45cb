#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/Retained.h"

namespace engine2d
{

// Runs another action backwards: its progress is 1 − t. Retains the action.
class SGReverseTime : public SGActionInterval
{
public:
    SGReverseTime();
    ~SGReverseTime() override;

    // Autoreleased; null, after logging, for a null action.
    static SGReverseTime* create(SGFiniteTimeAction* action);

    // Takes the action's duration; false, after logging, for a null action.
    bool initWithAction(SGFiniteTimeAction* action);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void stop() override;
    void update(float time) override;

    // An autoreleased copy of the other action; an instant one comes paired in a sequence,
    // which runs it the same way, as the reverse of an interval action is one too.
    SGActionInterval* reverse() override;

private:
    Retained<SGFiniteTimeAction> m_other;
};

} // namespace engine2d
