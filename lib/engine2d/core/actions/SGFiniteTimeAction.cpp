/*
 * Holds the duration that subclasses set and carries it into copies. The default reverse returns
 * null, so a caller has to expect null from a subclass without its own override.
 */
#include "core/actions/SGFiniteTimeAction.h"

namespace engine2d
{

SGFiniteTimeAction::SGFiniteTimeAction() = default;

SGObject* SGFiniteTimeAction::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGFiniteTimeAction>(target);
    SGCopyTarget base(copy);
    SGAction::copyInto(&base);
    copy->m_duration = m_duration;
    return copy;
}

float SGFiniteTimeAction::getDuration() const
{
    return m_duration;
}

void SGFiniteTimeAction::setDuration(float duration)
{
    m_duration = duration;
}

SGFiniteTimeAction* SGFiniteTimeAction::reverse()
{
    return nullptr;
}

} // namespace engine2d
