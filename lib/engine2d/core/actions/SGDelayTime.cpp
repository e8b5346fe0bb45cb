/*
 * Fills a stretch of time without touching the target: the duration is all it has, and the
 * inherited interval code does the timing.
 */
#include "core/actions/SGDelayTime.h"

namespace engine2d
{

SGDelayTime* SGDelayTime::create(float duration)
{
    auto* delay = new SGDelayTime();
    delay->initWithDuration(duration);
    delay->autorelease();
    return delay;
}

SGObject* SGDelayTime::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGDelayTime>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    return copy;
}

// Deliberately empty, so progress has no effect on the node.
void SGDelayTime::update(float time)
{
}

SGDelayTime* SGDelayTime::reverse()
{
    return create(getDuration());
}

} // namespace engine2d
