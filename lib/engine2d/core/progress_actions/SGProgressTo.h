#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// Runs the percentage of a progress timer from where it is to the given one; a full timer
// starts again from 0. Other targets are left alone.
class SGProgressTo : public SGActionInterval
{
public:
    // Autoreleased.
    static SGProgressTo* create(float duration, float percent);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, float percent);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

private:
    float m_to = 0.0f;
    float m_from = 0.0f;
};

} // namespace engine2d
