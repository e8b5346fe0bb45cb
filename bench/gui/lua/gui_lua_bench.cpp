// Calls of gui methods from Lua, beside the same loop calling the Engine2d binding of a node:
// the ratio of the two holds on a busy machine.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "gui/lua/gui_lua.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "support/lua_loops.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

namespace
{

constexpr int kCallsPerRun = 10000;

// Runs the global loop(n) that the setup script defines; items are calls.
void runLoop(benchmark::State& state, const char* setup)
{
    engine2d::SGLuaEngine* engine = engine2d::SGLuaEngine::sharedEngine();
    engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();
    registerGuiModule(L);
    engine2d_bench::runLoopGlobal(state, L, setup, kCallsPerRun);
    lua_gc(L, LUA_GCCOLLECT, 0);
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
    engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
}

// The baseline: node:setPosition(x, y) through the Engine2d binding.
void engine2dNodeSetPosition(benchmark::State& state)
{
    runLoop(state, "local node = SGNode:create()\n"
                   "function loop(n)\n"
                   "    for i = 1, n do node:setPosition(i, i) end\n"
                   "end\n");
}
BENCHMARK(engine2dNodeSetPosition);

// widget:setPosition(x, y, false): a method found through the class chain, self checked.
void guiWidgetSetPosition(benchmark::State& state)
{
    runLoop(state, "local widget = gui.createButton()\n"
                   "function loop(n)\n"
                   "    for i = 1, n do widget:setPosition(i, i, false) end\n"
                   "end\n");
}
BENCHMARK(guiWidgetSetPosition);

// A getter pushing two numbers back.
void guiWidgetGetSize(benchmark::State& state)
{
    runLoop(state, "local widget = gui.createWidget()\n"
                   "function loop(n)\n"
                   "    for i = 1, n do local w, h = widget:getSize() end\n"
                   "end\n");
}
BENCHMARK(guiWidgetGetSize);

} // namespace
