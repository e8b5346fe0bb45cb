#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"

#include <string>

namespace engine2d
{

class SGArray;
class SGDictionary;
class SGString;

// One object group of a map: its name, offset in pixels, properties and objects (one
// dictionary of texts per object). Retains its containers.
class SGTMXObjectGroup : public SGObject
{
public:
    SGTMXObjectGroup();
    ~SGTMXObjectGroup() override;

    virtual const SGPoint& getPositionOffset() const;
    virtual void setPositionOffset(const SGPoint& offset);
    virtual SGDictionary* getProperties();
    virtual void setProperties(SGDictionary* properties);
    virtual SGArray* getObjects();
    virtual void setObjects(SGArray* objects);

    const char* getGroupName() const;
    void setGroupName(const std::string& name);

    // The group property under the name; null when absent.
    SGString* propertyNamed(const char* name) const;
    // The first object whose "name" entry equals the name; null when none does.
    SGDictionary* objectNamed(const char* name) const;

private:
    SGPoint m_positionOffset;
    Retained<SGDictionary> m_properties;
    Retained<SGArray> m_objects;
    std::string m_groupName;
};

} // namespace engine2d
