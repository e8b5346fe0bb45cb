#include "core/base/SGAutoreleasePoolManager.h"
#include "core/script/SGScriptEngineHolder.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

using namespace engine2d;

namespace
{

constexpr int kCallsPerRun = 10000;

// The node stays alive in the autorelease pool, which no frame drains here.
// A loop of kCallsPerRun calls run by the Lua engine: node:setPosition(x, y) through the
// generated binding, against the same loop calling a plain Lua function of the same shape.
// Items are calls.
void runLoop(benchmark::State& state, const char* setup)
{
    SGLuaEngine* engine = SGLuaEngine::sharedEngine();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();
    if (luaL_dostring(L, setup) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
        return;
    }
    lua_getglobal(L, "loop");
    const int loop = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state)
    {
        lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
        lua_pushinteger(L, kCallsPerRun);
        if (lua_pcall(L, 1, 0, 0) != 0)
        {
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
    luaL_unref(L, LUA_REGISTRYINDEX, loop);
    lua_settop(L, 0);
    SGAutoreleasePoolManager::purgeSharedManager();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
}

void nodeSetPositionFromLua(benchmark::State& state)
{
    runLoop(state, "local node = SGNode:create()\n"
                   "function loop(n)\n"
                   "    for i = 1, n do node:setPosition(i, i) end\n"
                   "end\n");
}
BENCHMARK(nodeSetPositionFromLua);

void plainLuaFunctionCall(benchmark::State& state)
{
    runLoop(state, "local node = {x = 0, y = 0}\n"
                   "function node.setPosition(self, x, y) self.x = x; self.y = y end\n"
                   "function loop(n)\n"
                   "    for i = 1, n do node:setPosition(i, i) end\n"
                   "end\n");
}
BENCHMARK(plainLuaFunctionCall);

} // namespace
