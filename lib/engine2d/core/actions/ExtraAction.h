#pragma once

#include "core/actions/SGFiniteTimeAction.h"

namespace engine2d
{

// An empty action of duration 0 that is always done: the filler that pairs a lone action in a
// sequence or spawn.
class ExtraAction : public SGFiniteTimeAction
{
public:
    // Autoreleased.
    static ExtraAction* create();

    // Always a new extra action (reference count 1), whatever the copy target carries.
    SGObject* copyInto(SGCopyTarget* target) override;

    void update(float time) override;
    void step(float dt) override;
    ExtraAction* reverse() override;
};

} // namespace engine2d
