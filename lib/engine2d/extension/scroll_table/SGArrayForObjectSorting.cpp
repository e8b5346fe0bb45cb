/*
 * Keeps elements in ascending id order by sending insertion, removal and lookup through one linear
 * search. That search returns either the match or the place where the id would go, so removal and
 * lookup compare the id again afterwards.
 */
#include "extension/scroll_table/SGArrayForObjectSorting.h"

namespace engine2d::extension
{

SGArrayForObjectSorting* SGArrayForObjectSorting::create()
{
    auto* array = new SGArrayForObjectSorting();
    array->autorelease();
    return array;
}

SGSortableObject* SGArrayForObjectSorting::sortableAt(unsigned int index) const
{
    return dynamic_cast<SGSortableObject*>(objectAtIndex(index));
}

// With ids 2, 5 and 9, the id 5 gives 1, 7 gives 2 and 10 gives 3, the count. An id already
// present gives its first position, so a duplicate is inserted ahead of it.
unsigned int SGArrayForObjectSorting::indexByObjectID(SGSortableObject* object)
{
    if (object == nullptr)
    {
        return kSGInvalidIndex;
    }
    const unsigned int id = object->getObjectID();
    unsigned int previous = 0;
    for (unsigned int i = 0; i < count(); ++i)
    {
        const unsigned int current = sortableAt(i)->getObjectID();
        if (id == current || (previous <= id && id < current))
        {
            return i;
        }
        previous = current;
    }
    return count();
}

void SGArrayForObjectSorting::insertByObjectID(SGSortableObject* object)
{
    insertObject(dynamic_cast<SGObject*>(object), indexByObjectID(object));
}

void SGArrayForObjectSorting::removeByObjectID(SGSortableObject* object)
{
    if (count() == 0)
    {
        return;
    }
    const unsigned int index = indexByObjectID(object);
    // The bound is tested first because the search may return the count.
    if (index < count() && sortableAt(index)->getObjectID() == object->getObjectID())
    {
        removeObjectAtIndex(index);
    }
}

SGSortableObject* SGArrayForObjectSorting::objectByObjectID(unsigned int objectID)
{
    if (count() == 0)
    {
        return nullptr;
    }
    // A temporary that only carries the id into the search.
    SGSortedObject key;
    key.setObjectID(objectID);
    const unsigned int index = indexByObjectID(&key);
    if (index < count() && sortableAt(index)->getObjectID() == objectID)
    {
        return sortableAt(index);
    }
    return nullptr;
}

} // namespace engine2d::extension
