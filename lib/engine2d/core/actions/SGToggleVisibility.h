#pragma once

#include "core/actions/SGActionInstant.h"

namespace engine2d
{

// Shows its target when hidden and hides it when shown; its reverse is a copy.
class SGToggleVisibility : public SGActionInstant
{
public:
    // Autoreleased.
    static SGToggleVisibility* create();

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;
};

} // namespace engine2d
