/*
 * Keeps one object group's offset, name, properties and objects, and finds entries in them by
 * name. The constructor puts an empty dictionary and an empty array in place, so a new group can
 * be filled through its getters without a setter call first. Look-ups read whichever container was
 * set last.
 */
#include "core/tilemap_parallax_nodes/SGTMXObjectGroup.h"
#include "core/tilemap_parallax_nodes/tmx_property.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"

namespace engine2d
{

SGTMXObjectGroup::SGTMXObjectGroup()
{
    setProperties(SGDictionary::create());
    setObjects(SGArray::create());
}

SGTMXObjectGroup::~SGTMXObjectGroup() = default;

const SGPoint& SGTMXObjectGroup::getPositionOffset() const
{
    return m_positionOffset;
}

void SGTMXObjectGroup::setPositionOffset(const SGPoint& offset)
{
    m_positionOffset = offset;
}

SGDictionary* SGTMXObjectGroup::getProperties()
{
    return m_properties.get();
}

void SGTMXObjectGroup::setProperties(SGDictionary* properties)
{
    m_properties.reset(properties);
}

SGArray* SGTMXObjectGroup::getObjects()
{
    return m_objects.get();
}

void SGTMXObjectGroup::setObjects(SGArray* objects)
{
    m_objects.reset(objects);
}

const char* SGTMXObjectGroup::getGroupName() const
{
    return m_groupName.c_str();
}

void SGTMXObjectGroup::setGroupName(const std::string& name)
{
    m_groupName = name;
}

SGString* SGTMXObjectGroup::propertyNamed(const char* name) const
{
    return tmxProperty(m_properties.get(), name);
}

SGDictionary* SGTMXObjectGroup::objectNamed(const char* name) const
{
    // The array is tested because setObjects may have been given null.
    if (!m_objects || name == nullptr)
    {
        return nullptr;
    }
    for (unsigned int i = 0; i < m_objects->count(); ++i)
    {
        auto* object = dynamic_cast<SGDictionary*>(m_objects->objectAtIndex(i));
        if (object == nullptr)
        {
            continue;
        }
        // The cast yields null for an entry that is missing or not a string, so unnamed objects
        // are passed over. When several objects share the name, the lowest index wins.
        auto* objectName = dynamic_cast<SGString*>(object->objectForKey("name"));
        if (objectName != nullptr && objectName->getString() == name)
        {
            return object;
        }
    }
    return nullptr;
}

} // namespace engine2d
