/*
 * Feeds the inner action a progress shaped by a sine curve. Reversing exchanges in for out, so the
 * slow part stays at the same end of the path; the in-out ease is slow at both ends and needs no
 * exchange.
 */
#include "core/actions/sine_eases.h"

#include "core/math/ease_curves.h"

namespace engine2d
{

void SGEaseSineIn::update(float time)
{
    getInnerAction()->update(easeSineIn(time));
}

SGActionInterval* SGEaseSineIn::reverse()
{
    return SGEaseSineOut::create(reverseOfInner());
}

void SGEaseSineOut::update(float time)
{
    getInnerAction()->update(easeSineOut(time));
}

SGActionInterval* SGEaseSineOut::reverse()
{
    return SGEaseSineIn::create(reverseOfInner());
}

void SGEaseSineInOut::update(float time)
{
    getInnerAction()->update(easeSineInOut(time));
}

SGActionInterval* SGEaseSineInOut::reverse()
{
    return SGEaseSineInOut::create(reverseOfInner());
}

} // namespace engine2d
