#pragma once

#include "core/actions/SGActionInterval.h"

#include <cstdint>

namespace engine2d
{

// Tints its target by signed amounts per channel from the colour it has at the start. Channels
// that leave 0 to 255 wrap around; they are not clamped.
class SGTintBy : public SGActionInterval
{
public:
    // Autoreleased.
    static SGTintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen,
                            int16_t deltaBlue);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

    // A tint by the negated amounts.
    SGTintBy* reverse() override;

private:
    int16_t m_deltaR = 0;
    int16_t m_deltaG = 0;
    int16_t m_deltaB = 0;
    int16_t m_fromR = 0;
    int16_t m_fromG = 0;
    int16_t m_fromB = 0;
};

} // namespace engine2d
