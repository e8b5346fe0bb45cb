#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// Blinks its target a number of times: within each blink the node is hidden for the first half
// and shown for the second. Stopping gives the node back the visibility it had at the start.
class SGBlink : public SGActionInterval
{
public:
    // Autoreleased.
    static SGBlink* create(float duration, unsigned int blinks);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, unsigned int blinks);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void stop() override;
    void update(float time) override;

    // A blink of the same duration and count.
    SGBlink* reverse() override;

private:
    unsigned int m_times = 0;
    bool m_wasVisible = false;
};

} // namespace engine2d
