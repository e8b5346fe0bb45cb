/*
 * Walks the Lua heap on a script's request and returns the result, or raises when the walk cannot
 * start.
 */
#include "scripting/lua/heap_snapshot_lua.h"

#include "scripting/lua/HeapSnapshot.h"
#include "scripting/lua/kit/binding_kit.h"

namespace engine2d
{

namespace
{

int takeSnapshot(lua_State* L)
{
    HeapSnapshot snapshot(L);
    if (!snapshot.take())
    {
        return luaL_error(L, "SGLuaStackSnapshot: cannot create the bookkeeping state");
    }
    return 1;
}

const ScriptFunction kFunctions[] = {{"SGLuaStackSnapshot", takeSnapshot}};

} // namespace

int openHeapSnapshotModule(lua_State* L)
{
    // lua_pushthread returns 1 only for the main thread; the value it pushes is the one
    // lua_setfield pops below.
    if (lua_pushthread(L) != 1)
    {
        return luaL_error(L, "Must require in main thread");
    }
    lua_setfield(L, LUA_REGISTRYINDEX, "mainthread");
    setGlobalFunctions(L, kFunctions);
    return 0;
}

} // namespace engine2d
