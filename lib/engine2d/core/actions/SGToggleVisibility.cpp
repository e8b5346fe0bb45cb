/*
 * Flips a node's visible flag each time update runs, whatever progress is passed in, so a second
 * update undoes the first. Without a target nothing happens.
 */
#include "core/actions/SGToggleVisibility.h"

#include "core/node/SGNode.h"

namespace engine2d
{

SGToggleVisibility* SGToggleVisibility::create()
{
    auto* action = new SGToggleVisibility();
    action->autorelease();
    return action;
}

SGObject* SGToggleVisibility::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGToggleVisibility>(target);
    SGCopyTarget base(copy);
    SGActionInstant::copyInto(&base);
    return copy;
}

void SGToggleVisibility::update(float time)
{
    if (SGNode* target = getTarget())
    {
        target->setVisible(!target->isVisible());
    }
}

} // namespace engine2d
