/*
 * Logs the refusal of a script's change to an owned container, in one of two wordings.
 */
#include "core/base/SGContainerOwner.h"

#include "core/log/SGLog.h"

namespace engine2d
{

void logScriptChangeRefused(const SGContainerOwner& owner, const char* containerClass,
                            unsigned int containerId, const char* operation)
{
    // Null must be handled apart, since the second message prints changeFunctions through %s.
    if (owner.changeFunctions == nullptr)
    {
        SGLogError("%s %u: %s refused: the %s owns this container and scripts only read it",
                   containerClass, containerId, operation, owner.className);
        return;
    }
    SGLogError("%s %u: %s refused: the %s owns this container; change it with %s", containerClass,
               containerId, operation, owner.className, owner.changeFunctions);
}

} // namespace engine2d
