#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// A pause: an interval action that changes nothing.
class SGDelayTime : public SGActionInterval
{
public:
    // Autoreleased.
    static SGDelayTime* create(float duration);

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    // A delay of the same duration.
    SGDelayTime* reverse() override;
};

} // namespace engine2d
