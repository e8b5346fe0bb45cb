#pragma once

#include "core/base/SGObject.h"

#include <rapidjson/document.h>

namespace engine2d::extension
{

class CSBLoader;
struct CSBNode;

// Base of an action that a scene trigger performs. Classes of this kind come from whoever registers
// them with the object factory under the class name a scene gives; the factory's create function
// hands over an object the caller owns one reference of.
class BaseTriggerAction : public SGObject
{
public:
    virtual bool init()
    {
        return true;
    }

    // Performs the action.
    virtual void done()
    {
    }

    // Reads its own entry of a JSON scene.
    virtual void loadFromJson(const rapidjson::Value& entry)
    {
    }

    // Reads its own entry of a CSB scene, members by position from the node.
    virtual void loadFromBinary(const CSBLoader& document, const CSBNode& node)
    {
    }

    // Drops whatever it registered.
    virtual void removeAll()
    {
    }
};

} // namespace engine2d::extension
