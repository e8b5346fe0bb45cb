// A bound call against a hand-written lua_CFunction in the same run. The bound side calls the
// generated wrappers: the Engine2d ones on a sprite, whose methods sit in SGNode, a base of its
// class, and the Studio ones on a loading bar, its own setPercent and getPercent and the
// isEnabled of its base Widget. The baseline calls minimal functions on a userdata holding the
// same object, whose metatable's __index is a plain table of those functions; each checks self
// by metatable identity and its arguments as numbers. Both loops run alternately in each
// iteration, and the counter "ratio" is the bound loops' CPU time over the baseline loops' (1.0
// means as fast), which holds on a busy machine where a single rate would not; "bound_ns" and
// "baseline_ns" are each side's CPU time per call.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/platform/png_writer.h"
#include "core/textures/SGTextureCache.h"
#include "extension/ui/widgets/LoadingBar.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "support/hand_written_node_functions.h"
#include "support/headless_bench_gl.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

using namespace engine2d;
using namespace engine2d_bench;

namespace
{

constexpr int kCallsPerLoop = 10000;

int handSetPercent(lua_State* L)
{
    handCheckedSelf<ui::LoadingBar>(L)->setPercent(static_cast<int>(luaL_checknumber(L, 2)));
    return 0;
}

int handGetPercent(lua_State* L)
{
    lua_pushinteger(L, handCheckedSelf<ui::LoadingBar>(L)->getPercent());
    return 1;
}

int handIsEnabled(lua_State* L)
{
    lua_pushboolean(L, handCheckedSelf<ui::LoadingBar>(L)->isEnabled());
    return 1;
}

// What a case calls: the Lua expression that makes the bound object (IMAGE names a small image
// file) and the hand-written twins of the functions the loop calls.
struct Subject
{
    const char* create;
    std::vector<luaL_Reg> functions;
};

const Subject kSprite{"SGSprite:create(IMAGE)",
                      {{"setPosition", handSetPosition}, {"getPositionX", handGetPositionX}}};
const Subject kLoadingBar{"LoadingBar:create()",
                          {{"setPercent", handSetPercent},
                           {"getPercent", handGetPercent},
                           {"isEnabled", handIsEnabled}}};

// Publishes the global makeHand(object): a userdata holding the bound object's native pointer
// whose metatable's __index is the table of hand-written functions.
int makeHand(lua_State* L)
{
    void* object = *static_cast<void**>(lua_touserdata(L, 1));
    *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = object;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_setmetatable(L, -2);
    return 1;
}

void installHandWritten(lua_State* L, const std::vector<luaL_Reg>& functions)
{
    lua_newtable(L);
    const int metatable = lua_gettop(L);
    lua_newtable(L);
    for (const luaL_Reg& entry : functions)
    {
        lua_pushstring(L, entry.name);
        lua_pushvalue(L, metatable);
        lua_pushcclosure(L, entry.func, 1);
        lua_rawset(L, -3);
    }
    lua_setfield(L, metatable, "__index");
    lua_pushcclosure(L, makeHand, 1);
    lua_setglobal(L, "makeHand");
}

// CPU time of this thread: the loops run on it alone, and other processes do not count.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the global function name(n) once; false (with the error skipped) when it raises.
bool runLoop(benchmark::State& state, lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    lua_pushinteger(L, kCallsPerLoop);
    if (lua_pcall(L, 1, 0, 0) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
        lua_pop(L, 1);
        return false;
    }
    return true;
}

// BODY is the loop body over `target`, which is the bound object in bound(n) and the
// hand-written twin in baseline(n).
void boundAgainstBaseline(benchmark::State& state, const Subject& subject, const std::string& body)
{
    SGDirector* director = directorOnHeadlessView(64, 64);
    const std::string image =
        (std::filesystem::temp_directory_path() / "engine2d_bound_call_ratio.png").string();
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    if (director == nullptr || !writePngRgba8(image, pixels.data(), 4, 4))
    {
        state.SkipWithError("no headless GL surface or no image");
        return;
    }
    SGLuaEngine* engine = SGLuaEngine::sharedEngine();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();
    installHandWritten(L, subject.functions);
    const std::string setup = "local IMAGE = [[" + image + "]]\n" +
                              "local object = " + subject.create + "\n" +
                              "local hand = makeHand(object)\n" +
                              "function bound(n)\n local target = object\n" + body + "end\n" +
                              "function baseline(n)\n local target = hand\n" + body + "end\n";
    double boundSeconds = 0.0;
    double baselineSeconds = 0.0;
    if (luaL_dostring(L, setup.c_str()) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
    }
    else
    {
        for (auto _ : state)
        {
            const double start = threadSeconds();
            if (!runLoop(state, L, "bound"))
            {
                break;
            }
            const double middle = threadSeconds();
            if (!runLoop(state, L, "baseline"))
            {
                break;
            }
            boundSeconds += middle - start;
            baselineSeconds += threadSeconds() - middle;
        }
        const double calls = static_cast<double>(state.iterations()) * kCallsPerLoop;
        state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
        state.counters["ratio"] = baselineSeconds > 0.0 ? boundSeconds / baselineSeconds : 0.0;
        state.counters["bound_ns"] = calls > 0.0 ? boundSeconds * 1e9 / calls : 0.0;
        state.counters["baseline_ns"] = calls > 0.0 ? baselineSeconds * 1e9 / calls : 0.0;
    }
    lua_settop(L, 0);
    for (const char* name : {"bound", "baseline", "makeHand"})
    {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_gc(L, LUA_GCCOLLECT, 0);
    std::error_code ignored;
    std::filesystem::remove(image, ignored);
    director->end();
    director->frameTick();
    SGAutoreleasePoolManager::purgeSharedManager();
    SGTextureCache::purgeSharedTextureCache();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
}

// Items are bound calls (each paired with a baseline call).
BENCHMARK_CAPTURE(boundAgainstBaseline, setPosition, kSprite,
                  " for i = 1, n do target:setPosition(i, i) end\n");
BENCHMARK_CAPTURE(boundAgainstBaseline, getPositionX, kSprite,
                  " local sum = 0\n for i = 1, n do sum = sum + target:getPositionX() end\n");
BENCHMARK_CAPTURE(boundAgainstBaseline, studioSetPercent, kLoadingBar,
                  " for i = 1, n do target:setPercent(i % 100) end\n");
BENCHMARK_CAPTURE(boundAgainstBaseline, studioGetPercent, kLoadingBar,
                  " local sum = 0\n for i = 1, n do sum = sum + target:getPercent() end\n");
BENCHMARK_CAPTURE(boundAgainstBaseline, studioIsEnabled, kLoadingBar,
                  " local count = 0\n"
                  " for i = 1, n do if target:isEnabled() then count = count + 1 end end\n");

} // namespace
