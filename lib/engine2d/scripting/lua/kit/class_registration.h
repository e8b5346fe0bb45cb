#pragma once

#include "scripting/lua/kit/script_functions.h"

#include <lua.hpp>

#include <typeinfo>

namespace engine2d
{

// A type the tolua runtime learns before its module is registered: its usertype, and the
// native class whose objects pushEngineObject pushes under that name.
struct ToluaType
{
    const char* name;
    const std::type_info& nativeType;
};

// Declares each type (tolua_usertype) and records its name for the native class. Call after
// tolua_open and before tolua_module.
void declareToluaTypes(lua_State* L, EntryList<ToluaType> types);

// A class of the tolua runtime: its usertype, base ("" for none), collector (null for the
// runtime's own), functions, class-table constants and how the functions are set (kNamed lets
// their ToluaArgs take a null name).
struct ToluaClass
{
    const char* name;
    const char* base;
    lua_CFunction collector;
    ScriptFunctions functions;
    ScriptConstants constants;
    FunctionNaming naming = FunctionNaming::kPlain;
};

// Registers the class in the module being registered (between tolua_beginmodule and
// tolua_endmodule of the enclosing module).
void registerToluaClass(lua_State* L, const ToluaClass& toluaClass);

// What the userdata of a metatable class hold and what their __gc does.
enum class MetatableKind
{
    // An object Lua owns (pushOwned): __gc deletes it once; __tostring gives "<name>
    // (<address>)"; the metatable is hidden behind the methods table.
    kOwned,
    // A retained engine object (pushHandle): __gc releases it once; called by a script with
    // other than the handle alone, it raises "_obj_gc needs 1 args!".
    kHandle,
    // A plain value copied into the userdata (pushValue): nothing to collect.
    kValue,
};

// A class of values Lua owns or handles, under a registry metatable of its name.
struct MetatableClass
{
    const char* name;
    MetatableKind kind;
    // The methods, reached through __index; set as naming asks.
    ScriptFunctions methods;
    FunctionNaming naming = FunctionNaming::kPlain;
    // A class registered before whose methods this class's objects find too.
    const char* parent = nullptr;
    // Sets the global <name>: the methods table, callable as <name>(...) and as
    // <name>:new(...). The constructor sees the script's arguments from index 1, the class
    // table dropped, and returns its result count.
    lua_CFunction constructor = nullptr;
    // Metamethods set on the metatable (an __index here replaces the methods table's; a
    // __gc replaces the kind's own collector).
    ScriptFunctions metamethods = {};
};

// Registers the class; the metatable is then luaL_getmetatable(L, name).
void registerMetatableClass(lua_State* L, const MetatableClass& metatableClass);

// Adds methods to the class of that name, registered before (a class whose methods several
// files give); nothing when no such class exists.
void addMetatableClassMethods(lua_State* L, const char* className, ScriptFunctions methods,
                              FunctionNaming naming = FunctionNaming::kPlain);

} // namespace engine2d
