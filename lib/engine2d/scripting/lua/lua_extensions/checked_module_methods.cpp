/*
 * Puts a check in front of the methods a native module registers. The loader notes the registry's
 * string keys, runs the module's open function, then treats each table under a new string key as a
 * metatable. C functions in it and in its __index table are replaced by closures that hold the
 * metatable, the original function and its name, and call the original only for a userdata with
 * that metatable. Operator events keep their own functions.
 */
#include "scripting/lua/lua_extensions/checked_module_methods.h"

#include "scripting/lua/native_call_guard.h"

#include <cstring>

namespace engine2d
{

namespace
{

// Events whose object may stand second (1 + object); the module's own code tells them apart.
constexpr const char* kOperatorEvents[] = {"__add", "__sub", "__mul", "__div", "__mod",
                                           "__pow", "__unm", "__concat", "__eq", "__lt",
                                           "__le"};

bool isOperatorEvent(const char* name)
{
    for (const char* event : kOperatorEvents)
    {
        if (std::strcmp(name, event) == 0)
        {
            return true;
        }
    }
    return false;
}

// Upvalues: the metatable, the method, its name.
int checkedMethod(lua_State* L)
{
    bool isOwnKind = false;
    // lua_getmetatable pushes nothing when there is no metatable, so the pop belongs inside this
    // branch.
    if (lua_type(L, 1) == LUA_TUSERDATA && lua_getmetatable(L, 1))
    {
        isOwnKind = lua_rawequal(L, -1, lua_upvalueindex(1)) != 0;
        lua_pop(L, 1);
    }
    if (!isOwnKind)
    {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_rawget(L, LUA_REGISTRYINDEX);
        const char* kind = lua_isstring(L, -1) ? lua_tostring(L, -1) : "its object";
        return luaL_error(L, "bad argument #1 to '%s' (%s expected, got %s)",
                          lua_tostring(L, lua_upvalueindex(3)), kind, luaL_typename(L, 1));
    }
    // The method goes below its arguments: with self and one more, the top becomes 3 and the call
    // passes 2. The call consumes them all, so what remains is the results.
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 1);
    const ScriptCallNesting nesting;
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Wraps the C functions of the table at the index; the metatable is at metatableIndex.
void checkFunctionsOf(lua_State* L, int table, int metatableIndex)
{
    lua_pushnil(L);
    while (lua_next(L, table) != 0)
    {
        if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1) &&
            !isOperatorEvent(lua_tostring(L, -2)))
        {
            // Over the traversal's key and value this stacks a key for the store, then the
            // metatable, the function and the name as upvalues 1 to 3.
            lua_pushvalue(L, -2);
            lua_pushvalue(L, metatableIndex);
            lua_pushvalue(L, -3);
            lua_pushvalue(L, -3);
            lua_pushcclosure(L, guardedAtAnyDepth<checkedMethod>, 3);
            // Replacing the value of an existing key is allowed during traversal.
            lua_rawset(L, table);
        }
        lua_pop(L, 1);
    }
}

// Upvalue: the module's open function.
int openChecked(lua_State* L)
{
    const int arguments = lua_gettop(L);
    // The names the registry held before the module opened.
    lua_newtable(L);
    const int before = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0)
    {
        lua_pop(L, 1);
        if (lua_type(L, -1) == LUA_TSTRING)
        {
            lua_pushvalue(L, -1);
            lua_pushboolean(L, 1);
            lua_rawset(L, before);
        }
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    for (int argument = 1; argument <= arguments; ++argument)
    {
        lua_pushvalue(L, argument);
    }
    lua_call(L, arguments, LUA_MULTRET);
    // With one argument the table of names sits at 2, so a top of 3 means one result.
    const int results = lua_gettop(L) - before;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0)
    {
        lua_pushvalue(L, -2);
        lua_rawget(L, before);
        const bool isNew = lua_isnil(L, -1) && lua_type(L, -3) == LUA_TSTRING;
        lua_pop(L, 1);
        if (isNew && lua_istable(L, -1))
        {
            const int metatable = lua_gettop(L);
            lua_pushstring(L, "__index");
            lua_rawget(L, metatable);
            // A metatable that is its own __index is wrapped once, by the call below.
            if (lua_istable(L, -1) && !lua_rawequal(L, -1, metatable))
            {
                checkFunctionsOf(L, lua_gettop(L), metatable);
            }
            lua_pop(L, 1);
            checkFunctionsOf(L, metatable, metatable);
        }
        lua_pop(L, 1);
    }
    return results;
}

} // namespace

void pushCheckedModuleLoader(lua_State* L, lua_CFunction open)
{
    lua_pushcfunction(L, open);
    lua_pushcclosure(L, guarded<openChecked>, 1);
}

} // namespace engine2d
