#pragma once

#include "core/actions/SGActionInterval.h"

#include <cstdint>

namespace engine2d
{

// Fades its target from the opacity it has at the start to the given one.
class SGFadeTo : public SGActionInterval
{
public:
    // Autoreleased.
    static SGFadeTo* create(float duration, uint8_t opacity);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, uint8_t opacity);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

private:
    uint8_t m_toOpacity = 0;
    uint8_t m_fromOpacity = 0;
};

} // namespace engine2d
