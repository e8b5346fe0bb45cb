#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/Retained.h"

namespace engine2d
{

// Runs an action a counted number of times; the duration is the count times the action's.
// The inner action is stopped and started again at each cycle boundary. An instant action
// fires at each boundary the progress passes, once less than the count. Retains the action.
class SGRepeat : public SGActionInterval
{
public:
    // Counts above this are clamped to it: beyond 2^24 a float progress cannot tell cycles
    // apart.
    static constexpr unsigned int kMaxTimes = 1u << 24;

    SGRepeat();
    ~SGRepeat() override;

    // Autoreleased; null, after logging, for a null action.
    static SGRepeat* create(SGFiniteTimeAction* action, unsigned int times);

    // False, after logging, for a null action; a count above kMaxTimes is clamped, with a log
    // line. A count of 0 is done at once.
    bool initWithAction(SGFiniteTimeAction* action, unsigned int times);

    // A repeat of a copy of the inner action with the count this repeat was created with.
    SGObject* copyInto(SGCopyTarget* target) override;
    bool isDone() const override;
    void startWithTarget(SGNode* target) override;
    void stop() override;
    void update(float time) override;

    // A repeat of the inner action's reverse; null, after logging, when it has none.
    SGActionInterval* reverse() override;

private:
    // Cycles to run; one less than the created count for an instant action.
    unsigned int m_times = 0;
    unsigned int m_createdTimes = 0;
    // Finished cycles.
    unsigned int m_total = 0;
    // Progress at which the current cycle ends.
    float m_nextSplit = 0.0f;
    bool m_isInstant = false;
    Retained<SGFiniteTimeAction> m_innerAction;
};

} // namespace engine2d
