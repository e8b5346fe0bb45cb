#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// Runs the percentage of a progress timer from one value to another; other targets are left
// alone.
class SGProgressFromTo : public SGActionInterval
{
public:
    // Autoreleased.
    static SGProgressFromTo* create(float duration, float fromPercent, float toPercent);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, float fromPercent, float toPercent);

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    // From the end percentage back to the start.
    SGActionInterval* reverse() override;

private:
    float m_to = 0.0f;
    float m_from = 0.0f;
};

} // namespace engine2d
