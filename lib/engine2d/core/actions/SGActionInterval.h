#pragma once

#include "core/actions/SGFiniteTimeAction.h"

namespace engine2d
{

// An action that changes its target over its duration: step turns the frame times into a
// progress from 0 to 1 and hands it to update. The first step after a start always reports 0.
class SGActionInterval : public SGFiniteTimeAction
{
public:
    SGActionInterval();

    // A duration of 0 is stored as FLT_EPSILON, so the action still ends. Returns true.
    bool initWithDuration(float duration);

    // Copies the tag and initialises the copy with this duration; a new SGActionInterval when
    // the copy target carries no object.
    SGObject* copyInto(SGCopyTarget* target) override;

    bool isDone() const override;
    void startWithTarget(SGNode* target) override;
    void step(float dt) override;

    // None in the base: logs and returns null.
    SGActionInterval* reverse() override;

    float getElapsed() const;

    // The amplitude wrappers of the grid actions set their inner effect's rate through it;
    // the interval base keeps no amplitude and ignores it.
    virtual void setAmplitudeRate(float rate);

private:
    float m_elapsed = 0.0f;
    bool m_isFirstTick = true;
};

} // namespace engine2d
