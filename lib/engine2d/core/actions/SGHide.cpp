/*
 * Makes the target invisible on update, whatever the time passed in.
 */
#include "core/actions/SGHide.h"

#include "core/actions/SGShow.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGHide* SGHide::create()
{
    auto* action = new SGHide();
    action->autorelease();
    return action;
}

SGObject* SGHide::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGHide>(target);
    SGCopyTarget base(copy);
    SGActionInstant::copyInto(&base);
    return copy;
}

void SGHide::update(float time)
{
    if (SGNode* target = getTarget())
    {
        target->setVisible(false);
    }
}

// Does not look at the earlier visibility: a node that was already hidden before this action is
// shown by the reverse.
SGActionInstant* SGHide::reverse()
{
    return SGShow::create();
}

} // namespace engine2d
