#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// Fades its target from opaque to transparent over the duration.
class SGFadeOut : public SGActionInterval
{
public:
    // Autoreleased.
    static SGFadeOut* create(float duration);

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    // A fade-in of the same duration.
    SGActionInterval* reverse() override;
};

} // namespace engine2d
