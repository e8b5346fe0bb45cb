/*
 * Passes the progress through an exponential curve before the inner action sees it. The reverse of
 * an in ease is an out ease around the reversed inner action, and the other way round; the in-out
 * ease keeps its own kind.
 */
#include "core/actions/exponential_eases.h"

#include "core/math/ease_curves.h"

namespace engine2d
{

void SGEaseExponentialIn::update(float time)
{
    getInnerAction()->update(easeExpoIn(time));
}

SGActionInterval* SGEaseExponentialIn::reverse()
{
    return SGEaseExponentialOut::create(reverseOfInner());
}

void SGEaseExponentialOut::update(float time)
{
    getInnerAction()->update(easeExpoOut(time));
}

SGActionInterval* SGEaseExponentialOut::reverse()
{
    return SGEaseExponentialIn::create(reverseOfInner());
}

void SGEaseExponentialInOut::update(float time)
{
    getInnerAction()->update(easeExpoInOut(time));
}

SGActionInterval* SGEaseExponentialInOut::reverse()
{
    return SGEaseExponentialInOut::create(reverseOfInner());
}

} // namespace engine2d
