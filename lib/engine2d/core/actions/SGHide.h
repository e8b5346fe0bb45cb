#pragma once

#include "core/actions/SGActionInstant.h"

namespace engine2d
{

// Hides its target at once.
class SGHide : public SGActionInstant
{
public:
    // Autoreleased.
    static SGHide* create();

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    // A show action.
    SGActionInstant* reverse() override;
};

} // namespace engine2d
