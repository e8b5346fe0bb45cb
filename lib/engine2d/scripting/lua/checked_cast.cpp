#include "scripting/lua/checked_cast.h"

#include "core/base/SGObject.h"
#include "core/base/TypeInfo.h"
#include "core/log/SGLog.h"
#include "scripting/lua/kit/inline_values.h"
#include "scripting/lua/native_call_guard.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>

#include <cstring>
#include <typeinfo>

namespace engine2d
{

namespace
{

constexpr const char* kSuperclasses = "tolua_super";
constexpr const char* kEngineObjectClass = "SGObject";

// The Lua class name the registry keeps for the metatable at the index, or null. The name
// stays valid while the class is registered.
const char* registeredClassName(lua_State* L, int metatable)
{
    lua_pushvalue(L, metatable);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const char* name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
    lua_pop(L, 1);
    return name;
}

// Whether the runtime lists the class as a base of the metatable's class.
bool hasBaseClass(lua_State* L, int metatable, const char* className)
{
    lua_pushstring(L, kSuperclasses);
    lua_rawget(L, LUA_REGISTRYINDEX);
    bool isBase = false;
    if (lua_istable(L, -1))
    {
        lua_pushvalue(L, metatable);
        lua_rawget(L, -2);
        if (lua_istable(L, -1))
        {
            lua_getfield(L, -1, className);
            isBase = lua_toboolean(L, -1) != 0;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return isBase;
}

// For an engine object: whether its native class, or a base at the same address, is bound as
// the target class. objectClass becomes the most derived of them bound at all, if any is.
bool isEngineObjectOfClass(const SGObject* object, const char* target, const char*& objectClass)
{
    uint32_t targetHash = 0;
    const bool hasTargetHash = toluafix_find_type_hash(target, &targetHash);
    bool isOfClass = false;
    const char* boundClass = nullptr;
    for (const std::type_info* type : classesAtSameAddress(typeid(*object)))
    {
        const uint32_t hash = hashTypeInfoName(*type);
        if (boundClass == nullptr)
        {
            boundClass = toluafix_find_type_name(hash);
        }
        isOfClass = isOfClass || (hasTargetHash && hash == targetHash);
    }
    if (boundClass != nullptr)
    {
        objectClass = boundClass;
    }
    return isOfClass;
}

// Whether the object at index 1 (a userdata, or a table holding one as its ".c_instance") may
// be cast to the target class; objectClass names its class when it may not.
bool isCastAllowed(lua_State* L, const char* target, const char*& objectClass)
{
    const int top = lua_gettop(L);
    lua_pushvalue(L, 1);
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, ".c_instance");
        lua_gettable(L, -2);
        lua_remove(L, -2);
    }
    const int object = lua_gettop(L);
    if (lua_type(L, object) != LUA_TUSERDATA)
    {
        lua_settop(L, top);
        return true;
    }
    objectClass = "userdata";
    if (!lua_getmetatable(L, object))
    {
        lua_settop(L, top);
        return false;
    }
    const int metatable = lua_gettop(L);
    const char* className = registeredClassName(L, metatable);
    if (className == nullptr)
    {
        lua_settop(L, top);
        return false;
    }
    objectClass = className;
    // A released object casts to nil, as before.
    void* native = *static_cast<void**>(lua_touserdata(L, object));
    bool isAllowed = native == nullptr || std::strcmp(className, target) == 0 ||
                     hasBaseClass(L, metatable, target);
    if (!isAllowed && (std::strcmp(className, kEngineObjectClass) == 0 ||
                       hasBaseClass(L, metatable, kEngineObjectClass)))
    {
        // Bound engine classes keep SGObject at the start of the object.
        isAllowed = isEngineObjectOfClass(static_cast<SGObject*>(native), target, objectClass);
    }
    lua_settop(L, top);
    return isAllowed;
}

// tolua.cast(object, className) through the check; the stock cast is upvalue 1.
int checkedCast(lua_State* L)
{
    if (lua_gettop(L) >= 2 && lua_type(L, 2) == LUA_TSTRING)
    {
        const char* target = lua_tostring(L, 2);
        const char* objectClass = nullptr;
        if (!isCastAllowed(L, target, objectClass))
        {
            SGLogError("tolua.cast: the object is a %s, not a %s; the cast gives nil",
                        objectClass, target);
            lua_pushnil(L);
            return 1;
        }
        // The stock cast finds a value by its address in the class's box, where a value held
        // inside its userdata is not: it would make a second userdata that does not keep the
        // value alive. A cast to its own class or a base is the value itself.
        if (isInlineValue(L, 1))
        {
            if (*static_cast<void**>(lua_touserdata(L, 1)) == nullptr)
            {
                lua_pushnil(L);
            }
            else
            {
                lua_pushvalue(L, 1);
            }
            return 1;
        }
    }
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

} // namespace

void openCheckedCast(lua_State* L)
{
    lua_getglobal(L, "tolua");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, "cast");
    if (!lua_isfunction(L, -1))
    {
        lua_pop(L, 2);
        return;
    }
    lua_pushcclosure(L, guarded<checkedCast>, 1);
    lua_setfield(L, -2, "cast");
    lua_pop(L, 1);
}

} // namespace engine2d
