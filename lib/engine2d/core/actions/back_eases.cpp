/*
 * Each ease bends the progress with its curve and hands it to the inner action, whose update
 * therefore has to cope with values below 0 or above 1. A reverse wraps the reversed inner action,
 * with in and out exchanged.
 */
#include "core/actions/back_eases.h"

#include "core/math/ease_curves.h"

namespace engine2d
{

void SGEaseBackIn::update(float time)
{
    getInnerAction()->update(easeBackIn(time));
}

SGActionInterval* SGEaseBackIn::reverse()
{
    return SGEaseBackOut::create(reverseOfInner());
}

void SGEaseBackOut::update(float time)
{
    getInnerAction()->update(easeBackOut(time));
}

SGActionInterval* SGEaseBackOut::reverse()
{
    return SGEaseBackIn::create(reverseOfInner());
}

void SGEaseBackInOut::update(float time)
{
    getInnerAction()->update(easeBackInOut(time));
}

SGActionInterval* SGEaseBackInOut::reverse()
{
    return SGEaseBackInOut::create(reverseOfInner());
}

} // namespace engine2d
