#pragma once

#include "core/base/SGObject.h"

#include <type_traits>

struct lua_State;

// What a generated delete and a generated collector do to the native value (the prelude makes
// the runtime's Mtolua_delete call deleteBoundValue, and the delete wrappers check first with
// refuseDeleteWhileHeld). A value type is deleted. An engine object is reference counted, so
// a script gives up only its own reference: a delete refuses an object that something else
// still holds, and a collector releases the reference new_local gave the script.

namespace engine2d
{

// Raises "delete: the object is held elsewhere (...)" unless the engine object's one
// reference is the script's own (a reference count of 1 and no autorelease pending).
void refuseEngineObjectDeleteWhileHeld(lua_State* L, const SGObject* object);

template <typename T> void refuseDeleteWhileHeld(lua_State* L, const T* value)
{
    if constexpr (std::is_base_of_v<SGObject, T>)
    {
        refuseEngineObjectDeleteWhileHeld(L, value);
    }
}

template <typename T> void deleteBoundValue(T* value)
{
    if constexpr (std::is_base_of_v<SGObject, T>)
    {
        if (value != nullptr)
        {
            value->release();
        }
    }
    else
    {
        delete value;
    }
}

} // namespace engine2d
