/*
 * Sets the target's opacity from the progress alone, so whatever opacity the node had before is
 * replaced at the first update; without a target, update does nothing.
 */
#include "core/actions/SGFadeIn.h"

#include "core/actions/SGFadeOut.h"
#include "core/actions/byte_steps.h"
#include "core/node/SGNode.h"

namespace engine2d
{

SGFadeIn* SGFadeIn::create(float duration)
{
    auto* action = new SGFadeIn();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

SGObject* SGFadeIn::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGFadeIn>(target);
    // Wrapping the copy makes the base fill this object instead of creating its own.
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    return copy;
}

void SGFadeIn::update(float time)
{
    if (SGNode* target = getTarget())
    {
        target->setOpacity(truncatedByte(time * 255.0f));
    }
}

SGActionInterval* SGFadeIn::reverse()
{
    return SGFadeOut::create(getDuration());
}

} // namespace engine2d
