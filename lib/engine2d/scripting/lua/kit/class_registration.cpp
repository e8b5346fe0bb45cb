#include "scripting/lua/kit/class_registration.h"

#include "core/base/TypeInfo.h"
#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/native_call_guard.h"
#include "scripting/lua/tolua_fix.h"
#include "scripting/lua/usertype_check.h"

#include <tolua++.h>

#include <cstdio>

namespace engine2d
{

namespace
{

// Its address keys the registry's table from handle class metatable to class name.
const char kHandleClassesKey = 0;

// Pushes the table from handle class metatable to class name, made on first use.
void pushHandleClasses(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kHandleClassesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        return;
    }
    lua_pop(L, 1);
    // A new state: the handle checks' caches may name a metatable of a state gone before.
    forgetUsertypeChecks();
    lua_newtable(L);
    lua_pushlightuserdata(L, const_cast<char*>(&kHandleClassesKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Records the metatable at the top of the stack as a handle class.
void recordHandleClass(lua_State* L, const char* className)
{
    lua_pushvalue(L, -1);
    pushHandleClasses(L);
    lua_insert(L, -2);
    lua_pushstring(L, className);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// The class name, upvalue 1 of the owned class's metamethods.
const char* ownedClassName(lua_State* L)
{
    return lua_tostring(L, lua_upvalueindex(1));
}

int collectOwned(lua_State* L)
{
    auto* box = static_cast<OwnedBox*>(luaL_testudata(L, 1, ownedClassName(L)));
    if (box != nullptr && box->object != nullptr)
    {
        // Cleared first: the box reads as collected even while the object is deleted.
        void* object = box->object;
        box->object = nullptr;
        box->destroy(object);
    }
    return 0;
}

int ownedToString(lua_State* L)
{
    const char* className = ownedClassName(L);
    auto* box = static_cast<OwnedBox*>(luaL_checkudata(L, 1, className));
    if (box->object == nullptr)
    {
        return luaL_error(L, "%s object already collected", className);
    }
    char address[32];
    std::snprintf(address, sizeof address, "%p", box->object);
    lua_pushfstring(L, "%s (%s)", className, address);
    return 1;
}

// Scripts may call __gc themselves: it takes exactly the handle.
int collectHandle(lua_State* L)
{
    if (lua_gettop(L) != 1)
    {
        return luaL_error(L, "_obj_gc needs 1 args!");
    }
    releaseHandle(L, 1);
    return 0;
}

// Calls the constructor (upvalue 1, light userdata) with the arguments after the class table.
int constructWithoutClassTable(lua_State* L)
{
    if (lua_gettop(L) > 0)
    {
        lua_remove(L, 1);
    }
    auto constructor = reinterpret_cast<lua_CFunction>(lua_touserdata(L, lua_upvalueindex(1)));
    return constructor(L);
}

void setClosure(lua_State* L, int table, const char* name, lua_CFunction function,
                const char* upvalue)
{
    lua_pushstring(L, upvalue);
    pushGuardedFunction(L, function, 1, name);
    lua_setfield(L, table, name);
}

void setConstructor(lua_State* L, int methods, lua_CFunction constructor)
{
    lua_pushlightuserdata(L, reinterpret_cast<void*>(constructor));
    lua_pushcclosure(L, guarded<constructWithoutClassTable>, 1);
    lua_pushvalue(L, -1);
    lua_setfield(L, methods, "new");
    lua_newtable(L);
    lua_insert(L, -2);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, methods);
    lua_pushvalue(L, methods);
}

} // namespace

bool isHandleClass(lua_State* L, int index)
{
    return handleClassName(L, index) != nullptr;
}

const char* handleClassName(lua_State* L, int index)
{
    if (!lua_istable(L, index))
    {
        return nullptr;
    }
    index = index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
    pushHandleClasses(L);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    // The table keeps the name, so it outlives the pop.
    const char* name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
    lua_pop(L, 2);
    return name;
}

void declareToluaTypes(lua_State* L, EntryList<ToluaType> types)
{
    for (const ToluaType& type : types)
    {
        tolua_usertype(L, type.name);
        toluafix_register_type_name(hashTypeInfoName(type.nativeType), type.name);
    }
}

void registerToluaClass(lua_State* L, const ToluaClass& toluaClass)
{
    tolua_cclass(L, toluaClass.name, toluaClass.name, toluaClass.base, toluaClass.collector);
    tolua_beginmodule(L, toluaClass.name);
    setFunctions(L, toluaClass.functions, toluaClass.naming);
    setToluaConstants(L, toluaClass.constants);
    tolua_endmodule(L);
}

void registerMetatableClass(lua_State* L, const MetatableClass& metatableClass)
{
    luaL_checkstack(L, 6, "registering a class");
    luaL_newmetatable(L, metatableClass.name);
    const int metatable = lua_gettop(L);
    lua_createtable(L, 0, static_cast<int>(metatableClass.methods.size()));
    const int methods = lua_gettop(L);
    setFunctions(L, metatableClass.methods, metatableClass.naming);
    if (metatableClass.parent != nullptr)
    {
        luaL_getmetatable(L, metatableClass.parent);
        lua_setmetatable(L, methods);
    }
    lua_pushvalue(L, methods);
    lua_setfield(L, metatable, "__index");

    switch (metatableClass.kind)
    {
    case MetatableKind::kOwned:
        // Scripts reach the methods, never the collector.
        lua_pushvalue(L, methods);
        lua_setfield(L, metatable, "__metatable");
        setClosure(L, metatable, "__gc", collectOwned, metatableClass.name);
        setClosure(L, metatable, "__tostring", ownedToString, metatableClass.name);
        break;
    case MetatableKind::kHandle:
        lua_pushvalue(L, metatable);
        recordHandleClass(L, metatableClass.name);
        lua_pop(L, 1);
        lua_pushcfunction(L, guardedAtAnyDepth<collectHandle>);
        lua_setfield(L, metatable, "__gc");
        break;
    case MetatableKind::kValue:
        break;
    }

    for (const ScriptFunction& metamethod : metatableClass.metamethods)
    {
        pushScriptFunction(L, metamethod, FunctionNaming::kPlain);
        lua_setfield(L, metatable, metamethod.name);
    }
    if (metatableClass.constructor != nullptr)
    {
        setConstructor(L, methods, metatableClass.constructor);
        lua_setglobal(L, metatableClass.name);
    }
    lua_settop(L, metatable - 1);
}

void addMetatableClassMethods(lua_State* L, const char* className, ScriptFunctions methods,
                              FunctionNaming naming)
{
    luaL_checkstack(L, 5, "adding methods");
    luaL_getmetatable(L, className);
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, "__index");
        if (lua_istable(L, -1))
        {
            setFunctions(L, methods, naming);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

} // namespace engine2d
