#pragma once

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <ctime>

// Loops of calls that benchmarks run in Lua, as globals a setup script defines.
namespace engine2d_bench
{

// Runs setup, then the global loop(n) it defines once per iteration, n being callsPerRun;
// items are calls. A failing setup or loop skips the benchmark with its error. The stack is
// left empty; what the loop made stays for the caller to clear.
inline void runLoopGlobal(benchmark::State& state, lua_State* L, const char* setup, int callsPerRun)
{
    if (luaL_dostring(L, setup) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
        lua_settop(L, 0);
        return;
    }
    lua_getglobal(L, "loop");
    const int loop = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state)
    {
        lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
        lua_pushinteger(L, callsPerRun);
        if (lua_pcall(L, 1, 0, 0) != 0)
        {
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * callsPerRun);
    luaL_unref(L, LUA_REGISTRYINDEX, loop);
    lua_settop(L, 0);
}

// A bound loop against its baseline in the same run (runBoundAgainstBaseline): the Lua globals
// bound(n) and baseline(n), each n calls, run alternately in each iteration, timed in this
// thread's CPU time (other processes do not count). The counter "ratio" is the bound loops'
// time over the baseline loops' (1.0 means as fast), which holds on a busy machine where a
// single rate would not; "bound_ns" and "baseline_ns" are each side's time per call, and items
// are bound calls.

// Whether a loop's garbage is collected inside its own time.
enum class Garbage
{
    kLeftToCollector,
    kCollectedPerLoop,
};

inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the global function name(n) once; false (with the error skipped) when it raises.
inline bool runAlternatingLoop(benchmark::State& state, lua_State* L, const char* name, int n,
                               Garbage garbage)
{
    lua_getglobal(L, name);
    lua_pushinteger(L, n);
    if (lua_pcall(L, 1, 0, 0) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
        lua_pop(L, 1);
        return false;
    }
    if (garbage == Garbage::kCollectedPerLoop)
    {
        lua_gc(L, LUA_GCCOLLECT, 0);
    }
    return true;
}

inline void runBoundAgainstBaseline(benchmark::State& state, lua_State* L, int callsPerLoop,
                                    Garbage garbage)
{
    double boundSeconds = 0.0;
    double baselineSeconds = 0.0;
    for (auto _ : state)
    {
        const double start = threadSeconds();
        if (!runAlternatingLoop(state, L, "bound", callsPerLoop, garbage))
        {
            break;
        }
        const double middle = threadSeconds();
        if (!runAlternatingLoop(state, L, "baseline", callsPerLoop, garbage))
        {
            break;
        }
        boundSeconds += middle - start;
        baselineSeconds += threadSeconds() - middle;
    }
    const double calls = static_cast<double>(state.iterations()) * callsPerLoop;
    state.SetItemsProcessed(state.iterations() * callsPerLoop);
    state.counters["ratio"] = baselineSeconds > 0.0 ? boundSeconds / baselineSeconds : 0.0;
    state.counters["bound_ns"] = calls > 0.0 ? boundSeconds * 1e9 / calls : 0.0;
    state.counters["baseline_ns"] = calls > 0.0 ? baselineSeconds * 1e9 / calls : 0.0;
}

} // namespace engine2d_bench
