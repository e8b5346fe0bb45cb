#pragma once

#include "core/actions/SGActionEase.h"

namespace engine2d::extension
{

// Jumps: hands the inner action the progress 1 from its first update on (0 only for a
// negative progress), so the property takes the keyframe's end value at once and keeps it
// for the rest of the inner action's duration.
class SGBEaseInstant : public SGActionEase
{
public:
    // Autoreleased; null when the inner action is null.
    static SGBEaseInstant* create(SGActionInterval* inner);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;
};

} // namespace engine2d::extension
