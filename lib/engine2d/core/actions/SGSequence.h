#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/Retained.h"

#include <cstdarg>

namespace engine2d
{

class SGArray;

// Runs two actions one after the other; longer chains are sequences of sequences. Each inner
// action is started when its share of the time begins; an instant action fires once. A first
// action skipped over in one frame is still run to its end before the second starts. Retains
// both actions.
class SGSequence : public SGActionInterval
{
public:
    SGSequence();
    ~SGSequence() override;

    // Autoreleased; null, after logging, when an action is null.
    static SGSequence* createWithTwoActions(SGFiniteTimeAction* first, SGFiniteTimeAction* second);

    // The actions in order, ending with null. Null when the first is null; a lone action is
    // paired with an ExtraAction; otherwise folded left: ((a, b), c)...
    static SGSequence* createWithActions(SGFiniteTimeAction* first, ...);
    static SGSequence* createWithVariableList(SGFiniteTimeAction* first, va_list actions);

    // Folded left over the array's actions in order; null for a null or empty array.
    static SGSequence* create(SGArray* actions);

    // The duration is the sum of both; false, after logging, when an action is null.
    bool initWithTwoActions(SGFiniteTimeAction* first, SGFiniteTimeAction* second);

    // Copies both inner actions.
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void stop() override;
    void update(float time) override;

    // The second's reverse, then the first's; null, after logging, when either has none.
    SGActionInterval* reverse() override;

private:
    Retained<SGFiniteTimeAction> m_actions[2];
    // Share of the whole duration taken by the first action.
    float m_split = 0.0f;
    // Index of the action last run, -1 for none.
    int m_last = -1;
};

} // namespace engine2d
