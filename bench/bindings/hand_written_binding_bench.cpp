#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "support/lua_loops.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>

using namespace engine2d;

namespace
{

constexpr int kCallsPerRun = 10000;

// What a hand-written binding's call is measured against: a plain lua_CFunction in the same
// class table, checking only that self is a userdata and its arguments numbers.
int bareSetMass(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TUSERDATA)
    {
        return luaL_error(L, "body expected");
    }
    lua_pushnumber(L, luaL_checknumber(L, 2));
    lua_pop(L, 1);
    return 0;
}

int bareGetMass(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TUSERDATA)
    {
        return luaL_error(L, "body expected");
    }
    lua_pushnumber(L, 1.0);
    return 1;
}

// The bare functions as globals, which the setup script puts in the body's class table.
void installBareFunctions(lua_State* L)
{
    lua_register(L, "bareSetMass", bareSetMass);
    lua_register(L, "bareGetMass", bareGetMass);
}

// The body of loop(n) run over a physics body, which is bound by hand-written functions.
// Items are calls.
void runBodyLoop(benchmark::State& state, const std::string& body)
{
    SGLuaEngine* engine = SGLuaEngine::sharedEngine();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();
    installBareFunctions(L);
    const std::string setup = "local world = SGPhysicsWorld:create(0, -100)\n"
                              "local body = world:createCircleBody(1, 10)\n"
                              "local class = getmetatable(body)\n"
                              "rawset(class, 'bareSetMass', bareSetMass)\n"
                              "rawset(class, 'bareGetMass', bareGetMass)\n"
                              "keepWorld = world\n"
                              "function loop(n)\n" +
                              body + "end\n";
    engine2d_bench::runLoopGlobal(state, L, setup.c_str(), kCallsPerRun);
    lua_pushnil(L);
    lua_setglobal(L, "keepWorld");
    lua_settop(L, 0);
    SGAutoreleasePoolManager::purgeSharedManager();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
}

// Each hand-written binding call beside the bare function of the same shape; the failed call
// raises the binding's argument error.
BENCHMARK_CAPTURE(runBodyLoop, handWrittenSetter, "for i = 1, n do body:setMass(i) end\n");
BENCHMARK_CAPTURE(runBodyLoop, bareSetter, "for i = 1, n do body:bareSetMass(i) end\n");
BENCHMARK_CAPTURE(runBodyLoop, handWrittenGetter, "for i = 1, n do local m = body:getMass() end\n");
BENCHMARK_CAPTURE(runBodyLoop, bareGetter, "for i = 1, n do local m = body:bareGetMass() end\n");
BENCHMARK_CAPTURE(runBodyLoop, handWrittenFailedCall,
                  "local set = body.setMass\nfor i = 1, n do pcall(set, body, 'x') end\n");
BENCHMARK_CAPTURE(runBodyLoop, bareFailedCall,
                  "local set = body.bareSetMass\nfor i = 1, n do pcall(set, body, 'x') end\n");

} // namespace
