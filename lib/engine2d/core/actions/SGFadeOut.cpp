/*
 * Drives the target's opacity from 255 down to 0 as the progress goes from 0 to 1, whatever the
 * node's opacity was before.
 */
#include "core/actions/SGFadeOut.h"

#include "core/actions/SGFadeIn.h"
#include "core/actions/byte_steps.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGFadeOut* SGFadeOut::create(float duration)
{
    auto* action = new SGFadeOut();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

SGObject* SGFadeOut::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGFadeOut>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    return copy;
}

void SGFadeOut::update(float time)
{
    if (SGNode* target = getTarget())
    {
        // At time 0.25 the value is 0.75 * 255 = 191.25 before it becomes a byte.
        target->setOpacity(truncatedByte((1.0f - time) * 255.0f));
    }
}

SGActionInterval* SGFadeOut::reverse()
{
    return SGFadeIn::create(getDuration());
}

} // namespace engine2d
