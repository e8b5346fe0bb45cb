/*
 * Bends the progress through a bounce curve before passing it to the inner action, which does the
 * actual work.
 */
#include "core/actions/SGEaseBounce.h"

#include "core/math/ease_curves.h"

namespace engine2d
{

float SGEaseBounce::bounceTime(float time) const
{
    return easeBounceTime(time);
}

SGActionInterval* SGEaseBounce::reverse()
{
    return create(reverseOfInner());
}

void SGEaseBounceIn::update(float time)
{
    getInnerAction()->update(easeBounceIn(time));
}

SGActionInterval* SGEaseBounceIn::reverse()
{
    // Played backwards, a bounce at the start falls at the end, so in and out create each other.
    return SGEaseBounceOut::create(reverseOfInner());
}

void SGEaseBounceOut::update(float time)
{
    getInnerAction()->update(easeBounceOut(time));
}

SGActionInterval* SGEaseBounceOut::reverse()
{
    return SGEaseBounceIn::create(reverseOfInner());
}

void SGEaseBounceInOut::update(float time)
{
    getInnerAction()->update(easeBounceInOut(time));
}

SGActionInterval* SGEaseBounceInOut::reverse()
{
    // Bouncing at both ends, it keeps its own type when reversed.
    return SGEaseBounceInOut::create(reverseOfInner());
}

} // namespace engine2d
