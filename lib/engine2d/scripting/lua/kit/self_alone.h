#pragma once

#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/usertype_check.h"

#include <tolua++.h>

#include <typeinfo>

namespace engine2d
{

// The object of a method called with self alone (body:getPosition()), the frequent call of a
// getter whose arguments are all optional placeholders: self checked as the generated self checks
// are (usertype_check.h), with a cache of the caller's own, and live. Null for every other call
// (arguments after self; a self of another type, nil or dead), which the caller hands to its full
// checks for their result or error. Generated getters of that shape are entered this way too.
[[gnu::always_inline]] inline void* selfAloneObject(UsertypeCheckCache& cache, lua_State* L,
                                                    const char* type)
{
    tolua_Error error;
    void* object = nullptr;
    if (lua_gettop(L) != 1 || readUsertypeCached(cache, L, 1, type, 0, &error, object) == 0)
    {
        return nullptr;
    }
    return object;
}

// What a call site of handleSelfAlone found last: a metatable of a handle class and the dynamic
// type of an object of the wanted class under it. The table of handle classes made for a new
// state drops what every cache holds, as a module opening does.
struct HandleCheckCache
{
    const lua_State* state = nullptr;
    unsigned int generation = 0;
    const void* metatable = nullptr;
    const std::type_info* type = nullptr;
};

// The object of a handle method called with self alone, the frequent call of a getter whose
// arguments are all optional, as a T; null for every other call (arguments after self, a self
// that is no handle or no T, a released handle), which the caller hands to its full checks. A
// handle under the metatable and of the dynamic type found last is taken without asking for the
// class of either.
template <typename T> T* handleSelfAlone(HandleCheckCache& cache, lua_State* L)
{
    if (lua_gettop(L) != 1 || lua_type(L, 1) != LUA_TUSERDATA || lua_getmetatable(L, 1) == 0)
    {
        return nullptr;
    }
    const void* metatable = lua_topointer(L, -1);
    const bool isKnown = metatable == cache.metatable && cache.state == L &&
                         cache.generation == usertype_check_detail::moduleGeneration;
    const bool isHandle = isKnown || isHandleClass(L, -1);
    lua_pop(L, 1);
    SGObject* object = isHandle ? *static_cast<SGObject**>(lua_touserdata(L, 1)) : nullptr;
    if (object == nullptr)
    {
        return nullptr;
    }
    const std::type_info& type = typeid(*object);
    if (isKnown && &type == cache.type)
    {
        return static_cast<T*>(object);
    }
    T* result = dynamic_cast<T*>(object);
    if (result != nullptr)
    {
        cache = {L, usertype_check_detail::moduleGeneration, metatable, &type};
    }
    return result;
}

} // namespace engine2d
