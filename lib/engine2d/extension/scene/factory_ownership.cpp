/*
 * Releases a rejected factory object when it is a trigger condition or action; null and other
 * kinds are left alone.
 */
#include "extension/scene/factory_ownership.h"

#include "extension/scene/BaseTriggerAction.h"
#include "extension/scene/BaseTriggerCondition.h"

namespace engine2d::extension
{

void letGoOfFactoryObject(SGObject* object)
{
    if (dynamic_cast<BaseTriggerCondition*>(object) != nullptr ||
        dynamic_cast<BaseTriggerAction*>(object) != nullptr)
    {
        object->release();
    }
}

} // namespace engine2d::extension
