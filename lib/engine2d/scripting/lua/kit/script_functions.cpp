/*
 * Registers native functions in tables, globals, library tables and tolua classes. The table and
 * global setters share pushScriptFunction, which picks the form of each function, while tolua
 * classes go through addFunctionToClass. setFunctions works on the table at the stack top, so its
 * callers must put the table there first.
 */
#include "scripting/lua/kit/script_functions.h"

#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/native_call_guard.h"

#include <tolua++.h>

namespace engine2d
{

void pushScriptFunction(lua_State* L, const ScriptFunction& function, FunctionNaming naming)
{
    if (function.isGuarded)
    {
        if (naming == FunctionNaming::kNamed)
        {
            lua_pushstring(L, function.name);
            lua_pushcclosure(L, function.function, 1);
        }
        else
        {
            lua_pushcfunction(L, function.function);
        }
        return;
    }
    if (naming == FunctionNaming::kNamed)
    {
        lua_pushstring(L, function.name);
        // The 1 counts the name just pushed, which becomes an upvalue of the guarded closure.
        pushGuardedFunction(L, function.function, 1, function.name);
    }
    else
    {
        pushGuardedFunction(L, function.function, 0, function.name);
    }
}

void setFunctions(lua_State* L, ScriptFunctions functions, FunctionNaming naming)
{
    luaL_checkstack(L, 3, "too many functions");
    for (const ScriptFunction& function : functions)
    {
        lua_pushstring(L, function.name);
        pushScriptFunction(L, function, naming);
        // The table sits at -3, below key and function; the set pops both, so the next round finds
        // it on top again.
        lua_rawset(L, -3);
    }
}

void setGlobalFunctions(lua_State* L, ScriptFunctions functions, FunctionNaming naming)
{
    for (const ScriptFunction& function : functions)
    {
        pushScriptFunction(L, function, naming);
        lua_setglobal(L, function.name);
    }
}

void setGlobalTable(lua_State* L, const char* name, ScriptFunctions functions,
                    FunctionNaming naming)
{
    lua_createtable(L, 0, static_cast<int>(functions.size()));
    setFunctions(L, functions, naming);
    lua_setglobal(L, name);
}

void registerLibrary(lua_State* L, const char* name, ScriptFunctions functions,
                     FunctionNaming naming)
{
    luaL_checkstack(L, 4, "registering a library");
    luaL_findtable(L, LUA_REGISTRYINDEX, "_LOADED", 1);
    lua_getfield(L, -1, name);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        // The lookup follows dots: for "a.b" it finds or makes the global a, then b inside it. A
        // non-null result means that a value on the path is no table.
        if (luaL_findtable(L, LUA_GLOBALSINDEX, name, 1) != nullptr)
        {
            luaL_error(L, "name conflict for module '%s'", name);
        }
        // lua_setfield pops what it stores, so a copy is entered and the library table itself
        // stays on the stack.
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, name);
    }
    // Takes the loaded table out from under the library.
    lua_remove(L, -2);
    setFunctions(L, functions, naming);
}

void addFunctionsToToluaClass(lua_State* L, const char* className, ScriptFunctions functions)
{
    for (const ScriptFunction& function : functions)
    {
        addFunctionToClass(L, className, function.name, function.function);
    }
}

void setToluaConstants(lua_State* L, ScriptConstants constants)
{
    for (const ScriptConstant& constant : constants)
    {
        tolua_constant(L, constant.name, constant.value);
    }
}

} // namespace engine2d
