#pragma once

#include "core/base/SGObject.h"

namespace engine2d::extension
{

// An object a sorted array orders by its id.
class SGSortableObject
{
public:
    virtual ~SGSortableObject() = default;
    virtual void setObjectID(unsigned int objectID) = 0;
    virtual unsigned int getObjectID() = 0;
};

// A bare id, used as a search key.
class SGSortedObject : public SGObject, public SGSortableObject
{
public:
    void setObjectID(unsigned int objectID) override
    {
        m_objectID = objectID;
    }

    unsigned int getObjectID() override
    {
        return m_objectID;
    }

private:
    unsigned int m_objectID = 0;
};

} // namespace engine2d::extension
