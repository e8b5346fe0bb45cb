#pragma once

#include "core/base/SGObject.h"
#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/kit/inline_values.h"
#include "scripting/lua/kit/value_views.h"

#include <type_traits>
#include <utility>

struct lua_State;

// What a generated delete and a generated collector do to the native value (they call
// deleteScriptValue, the prelude makes the runtime's Mtolua_delete call deleteBoundValue, and
// the delete wrappers check first with refuseDeleteWhileHeld). A value type is deleted, or
// only forgotten when it lives inside its userdata (kit/inline_values.h). An engine object is
// reference counted, so a script gives up only its own reference: a delete refuses an object
// that something else still holds or whose one reference the script never took
// (kit/script_references.h), and a collector releases the reference new_local gave the script.

namespace engine2d
{

// An engine class whose shared instance scripts may delete (its destructor empties the shared
// slot, so that the accessor makes a new instance) tells so with a public
// bool isSharedInstance() const: the one reference of its shared instance, the slot's, is
// given up by a delete as the script's own would be.
template <typename T, typename = void> struct HasSharedInstance : std::false_type
{
};

template <typename T>
struct HasSharedInstance<T, std::void_t<decltype(std::declval<const T&>().isSharedInstance())>>
    : std::true_type
{
};

// Raises "delete: the object is held elsewhere (...)" unless the engine object has one
// reference and no autorelease pending, and "delete: the script holds no reference ..." unless
// that reference is the script's: one it took, the one new_local's collector holds, or that of
// a shared instance scripts may delete.
void refuseEngineObjectDeleteWhileHeld(lua_State* L, const SGObject* object,
                                       bool isDeletableSharedInstance);

template <typename T> void refuseDeleteWhileHeld(lua_State* L, const T* value)
{
    if constexpr (std::is_base_of_v<SGObject, T>)
    {
        bool isDeletableSharedInstance = false;
        if constexpr (HasSharedInstance<T>::value)
        {
            isDeletableSharedInstance = value != nullptr && value->isSharedInstance();
        }
        refuseEngineObjectDeleteWhileHeld(L, value, isDeletableSharedInstance);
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

// A generated delete or collector of the value at the index, read as value: its userdata keeps
// no pointer, then the value is deleted, unless it lives inside that userdata, which its
// collection frees. A field of another value is refused (kit/value_views.h).
template <typename T> void deleteScriptValue(lua_State* L, int index, T* value)
{
    refuseViewDelete(L, index);
    if (isInlineValue(L, index))
    {
        forgetInlineValue(L, index);
        return;
    }
    forgetBoundValue(L, index);
    deleteBoundValue(value);
}

} // namespace engine2d
