/*
 * An ease that gives its inner action no progress but 0 or 1, so even a zero progress shows the
 * end value.
 */
#include "extension/sgb/animation/SGBEaseInstant.h"

namespace engine2d::extension
{

SGBEaseInstant* SGBEaseInstant::create(SGActionInterval* inner)
{
    return createAround<SGBEaseInstant>(inner);
}

SGObject* SGBEaseInstant::copyInto(SGCopyTarget* target)
{
    return copyEaseInto<SGBEaseInstant>(target);
}

void SGBEaseInstant::update(float time)
{
    getInnerAction()->update(time < 0.0f ? 0.0f : 1.0f);
}

} // namespace engine2d::extension
