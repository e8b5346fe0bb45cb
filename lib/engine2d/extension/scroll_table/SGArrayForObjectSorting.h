#pragma once

#include "core/base/SGArray.h"
#include "extension/scroll_table/SGSortableObject.h"

namespace engine2d::extension
{

constexpr unsigned int kSGInvalidIndex = 0xFFFFFFFF;

// An array of sortable objects kept in ascending id order by its own operations.
class SGArrayForObjectSorting : public SGArray
{
public:
    // Autoreleased.
    static SGArrayForObjectSorting* create();

    // Where an object with this id belongs; kSGInvalidIndex for null.
    unsigned int indexByObjectID(SGSortableObject* object);
    void insertByObjectID(SGSortableObject* object);
    void removeByObjectID(SGSortableObject* object);
    // Null when no element has the id.
    SGSortableObject* objectByObjectID(unsigned int objectID);

    SGSortableObject* sortableAt(unsigned int index) const;
};

} // namespace engine2d::extension
