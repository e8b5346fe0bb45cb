#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/sg_color.h"

namespace engine2d
{

// Tints its target from the colour it has at the start to the given one.
class SGTintTo : public SGActionInterval
{
public:
    // Autoreleased.
    static SGTintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

private:
    sgColor3B m_to;
    sgColor3B m_from;
};

} // namespace engine2d
