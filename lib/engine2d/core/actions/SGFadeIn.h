#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// Fades its target from transparent to opaque over the duration.
class SGFadeIn : public SGActionInterval
{
public:
    // Autoreleased.
    static SGFadeIn* create(float duration);

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    // A fade-out of the same duration.
    SGActionInterval* reverse() override;
};

} // namespace engine2d
