/*
 * Removes objects from an array for a script and, when the array keeps its reference, records that
 * reference as the script's. Each function picks out the object before the removal, because
 * afterwards the array can no longer tell which one left.
 */
#include "bindings/engine2d/array_removal_functions.h"

#include "scripting/lua/kit/script_references.h"

namespace engine2d
{

namespace
{

// The array's reference on the removed object, kept by a removal with releaseObject false,
// becomes the script's.
void handOverKeptReference(lua_State* L, SGObject* removed, bool releaseObject)
{
    // With releaseObject true the removal may have freed the object, so the pointer must not be
    // used.
    if (!releaseObject)
    {
        noteScriptReference(L, removed);
    }
}

} // namespace

void removeLastObjectForScript(SGArray* array, bool releaseObject, lua_State* L)
{
    SGObject* removed = array->lastObject();
    array->removeLastObject(releaseObject);
    handOverKeptReference(L, removed, releaseObject);
}

void removeObjectForScript(SGArray* array, SGObject* object, bool releaseObject, lua_State* L)
{
    // Null stands for an object the array never held.
    SGObject* removed = array->containsObject(object) ? object : nullptr;
    array->removeObject(object, releaseObject);
    handOverKeptReference(L, removed, releaseObject);
}

void removeObjectAtIndexForScript(SGArray* array, unsigned int index, bool releaseObject,
                                  lua_State* L)
{
    // The bound is checked before the lookup: with 3 objects, index 3 gives null.
    SGObject* removed = index < array->count() ? array->objectAtIndex(index) : nullptr;
    array->removeObjectAtIndex(index, releaseObject);
    handOverKeptReference(L, removed, releaseObject);
}

} // namespace engine2d
