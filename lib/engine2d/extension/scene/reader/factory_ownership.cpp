/*
 * Decides by run-time type; a null pointer fails both casts and so falls through without a
 * release.
 */
#include "extension/scene/reader/factory_ownership.h"

#include "extension/scene/reader/BaseTriggerAction.h"
#include "extension/scene/reader/BaseTriggerCondition.h"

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
