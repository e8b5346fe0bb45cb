#pragma once

#include "scripting/lua/kit/argument_errors.h"
#include "scripting/lua/kit/tolua_inline_checks.h"
#include "scripting/lua/usertype_check.h"

#include <tolua++.h>

// The reads the generated wrappers use for object arguments, field values and field selves
// (the generator's hooks name them in place of the runtime's plain read). Each is called
// after the wrapper's type check, as read(tolua_S, index, def), and reads what the runtime's
// read would, except that a userdata which holds no object any more (collected by hand,
// deleted, or an engine object the engine destroyed) is refused the way a dead self is.

namespace engine2d
{

// Whether the value at the index is a userdata whose object is gone.
inline bool isDeadUserdata(lua_State* L, int index, void* block)
{
    return block != nullptr && lua_type(L, index) == LUA_TUSERDATA &&
           *static_cast<void**>(block) == nullptr;
}

// An object read that refuses a dead userdata through Raise(L, index, name), where name is
// what the refusal names: the function or the variable.
template <int (*Raise)(lua_State*, int, const char*)> struct LiveObjectRead
{
    const char* name;

    void* operator()(lua_State* L, int index, void* def) const
    {
        void* block = lua_touserdata(L, index);
        if (isDeadUserdata(L, index, block))
        {
            Raise(L, index, name);
        }
        return usertypeArgumentOf(L, index, block, def);
    }
};

// An object argument of a function.
using LiveArgument = LiveObjectRead<raiseDeadArgumentError>;
// The value assigned to an object field.
using LiveFieldValue = LiveObjectRead<raiseDeadFieldValueError>;

// The self of a field accessor, which the runtime reads without a type check: a value of
// another class reads as null, so the accessor raises its self error instead of reading the
// value as its class. T is the native class, type the Lua name of its const form, which takes
// the class's values and their const views.
template <typename T> struct FieldSelf
{
    const char* type;

    void* operator()(lua_State* L, int index, void* def) const
    {
        static UsertypeCheckCache cache;
        tolua_Error error;
        if (lua_type(L, index) != LUA_TUSERDATA ||
            isUsertypeCached(cache, L, index, type, 0, &error) == 0)
        {
            return nullptr;
        }
        return usertypeArgument(L, index, def);
    }
};

} // namespace engine2d
