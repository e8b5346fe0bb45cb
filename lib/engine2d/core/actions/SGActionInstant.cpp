/*
 * Turns every step into one update with progress 1, so a subclass puts its work in update; as
 * isDone is true at once, the action manager stops and removes the action after its first step.
 */
#include "core/actions/SGActionInstant.h"

namespace engine2d
{

SGActionInstant::SGActionInstant() = default;

SGObject* SGActionInstant::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGActionInstant>(target);
    SGCopyTarget base(copy);
    SGFiniteTimeAction::copyInto(&base);
    return copy;
}

bool SGActionInstant::isDone() const
{
    return true;
}

void SGActionInstant::step(float dt)
{
    update(1.0f);
}

void SGActionInstant::update(float time)
{
}

SGActionInstant* SGActionInstant::reverse()
{
    return autoreleasedCopy(this);
}

} // namespace engine2d
