/*
 * Makes the target visible when updated, whatever the progress, and does nothing without a target.
 * It has no state of its own, so a copy needs only the base part.
 */
#include "core/actions/SGShow.h"

#include "core/actions/SGHide.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGShow* SGShow::create()
{
    auto* action = new SGShow();
    action->autorelease();
    return action;
}

SGObject* SGShow::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGShow>(target);
    SGCopyTarget base(copy);
    SGActionInstant::copyInto(&base);
    return copy;
}

void SGShow::update(float time)
{
    if (SGNode* target = getTarget())
    {
        target->setVisible(true);
    }
}

SGActionInstant* SGShow::reverse()
{
    return SGHide::create();
}

} // namespace engine2d
