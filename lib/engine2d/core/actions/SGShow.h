#pragma once

#include "core/actions/SGActionInstant.h"

namespace engine2d
{

// Shows its target at once.
class SGShow : public SGActionInstant
{
public:
    // Autoreleased.
    static SGShow* create();

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    // A hide action.
    SGActionInstant* reverse() override;
};

} // namespace engine2d
