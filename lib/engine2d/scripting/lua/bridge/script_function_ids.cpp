/*
 * Three tables in the Lua registry tie a function, its id and its retain count together, and
 * retaining and releasing must change them in step. The first retain of a function takes the next
 * id and fills all three; later retains find the id by the function itself and only raise the
 * count. The release that brings the count to zero clears all three entries, so the same function
 * retained again gets a new id.
 */
#include "scripting/lua/bridge/script_function_ids.h"

#include "core/log/SGLog.h"
#include "scripting/lua/lua_registry_table.h"

#include <lua.hpp>

#include <climits>

namespace engine2d
{

namespace
{

const char* const kIdsOfFunctions = "lua_bridge_function_id";
const char* const kRetainCounts = "lua_bridge_function_id_retain";
const char* const kFunctionsById = "lua_bridge_function_by_id";

// Shared by every Lua state, as native code may keep ids from any of them.
int lastFunctionId = 0;

// The count under the id in the table on top of the stack; 0 when absent.
int readCount(lua_State* L, int functionId)
{
    lua_rawgeti(L, -1, functionId);
    const int count = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) : 0;
    lua_pop(L, 1);
    return count;
}

// Stores value under key in the table at tableIndex (an absolute index).
void storeInt(lua_State* L, int tableIndex, int key, int value)
{
    lua_pushinteger(L, value);
    lua_rawseti(L, tableIndex, key);
}

} // namespace

int retainScriptFunction(lua_State* L, int index, int* retainCount)
{
    // Pushing the tables below would shift what a relative index means, so it is made absolute
    // first: with three values on the stack, -1 becomes 3. Pseudo-indices, at or below
    // LUA_REGISTRYINDEX, do not move and stay as they are.
    if (index < 0 && index > LUA_REGISTRYINDEX)
    {
        index = lua_gettop(L) + index + 1;
    }
    if (!lua_isfunction(L, index))
    {
        return 0;
    }
    const int top = lua_gettop(L);
    pushRegistryTable(L, kIdsOfFunctions);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    int functionId = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) : 0;
    lua_pop(L, 1);
    if (functionId == 0)
    {
        if (lastFunctionId == INT_MAX)
        {
            SGLogError("retainScriptFunction: no function ids left");
            lua_settop(L, top);
            return 0;
        }
        functionId = ++lastFunctionId;
        lua_pushvalue(L, index);
        lua_pushinteger(L, functionId);
        lua_rawset(L, -3);
        pushRegistryTable(L, kFunctionsById);
        lua_pushvalue(L, index);
        lua_rawseti(L, -2, functionId);
        lua_pop(L, 1);
    }
    pushRegistryTable(L, kRetainCounts);
    const int previous = readCount(L, functionId);
    // Saturates rather than wrapping; a count this high never comes back down anyway.
    const int count = previous == INT_MAX ? INT_MAX : previous + 1;
    storeInt(L, lua_gettop(L), functionId, count);
    if (retainCount != nullptr)
    {
        *retainCount = count;
    }
    lua_settop(L, top);
    return functionId;
}

bool pushScriptFunction(lua_State* L, int functionId)
{
    pushRegistryTable(L, kFunctionsById);
    lua_rawgeti(L, -1, functionId);
    // Dropping the table from under the value leaves exactly one new value even for an unknown id,
    // so the caller has a nil to pop in that case.
    lua_remove(L, -2);
    return lua_isfunction(L, -1);
}

int releaseScriptFunction(lua_State* L, int functionId)
{
    const int top = lua_gettop(L);
    pushRegistryTable(L, kRetainCounts);
    const int count = readCount(L, functionId);
    if (count <= 0)
    {
        lua_settop(L, top);
        return -1;
    }
    if (count > 1)
    {
        storeInt(L, lua_gettop(L), functionId, count - 1);
        lua_settop(L, top);
        return count - 1;
    }
    lua_pushnil(L);
    lua_rawseti(L, -2, functionId);
    pushRegistryTable(L, kFunctionsById);
    // The function is the key in the table of ids, so it has to be fetched here, before its entry
    // by id is cleared below.
    lua_rawgeti(L, -1, functionId);
    if (!lua_isnil(L, -1))
    {
        pushRegistryTable(L, kIdsOfFunctions);
        lua_pushvalue(L, -2);
        lua_pushnil(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_rawseti(L, -2, functionId);
    lua_settop(L, top);
    return 0;
}

void resetScriptFunctionIds()
{
    lastFunctionId = 0;
}

} // namespace engine2d
