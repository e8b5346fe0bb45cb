#include "scripting/lua/native_call_guard.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace engine2d
{

namespace
{

// Only one failure is on its way into Lua at a time on a thread: it is raised right after it
// is kept.
thread_local char t_failureReason[512];

// The name the running C function was called by, or "?".
const char* calledName(lua_State* L)
{
    lua_Debug frame;
    if (lua_getstack(L, 0, &frame) != 0 && lua_getinfo(L, "n", &frame) != 0 &&
        frame.name != nullptr)
    {
        return frame.name;
    }
    return "?";
}

// Runs the function held in the upvalue after the closure's own ones.
template <int kOwnUpvalues> int callUpvalueFunction(lua_State* L)
{
    auto function = reinterpret_cast<lua_CFunction>(
        lua_touserdata(L, lua_upvalueindex(kOwnUpvalues + 1)));
    return function(L);
}

// By the count of the closure's own upvalues.
constexpr lua_CFunction kGuardedUpvalueFunctions[] = {
    guarded<callUpvalueFunction<0>>,
    guarded<callUpvalueFunction<1>>,
    guarded<callUpvalueFunction<2>>,
};
constexpr lua_CFunction kCollectorUpvalueFunctions[] = {
    guardedAtAnyDepth<callUpvalueFunction<0>>,
    guardedAtAnyDepth<callUpvalueFunction<1>>,
    guardedAtAnyDepth<callUpvalueFunction<2>>,
};

} // namespace

void keepNativeFailure(const std::exception& error) noexcept
{
    std::snprintf(t_failureReason, sizeof t_failureReason, "%s", error.what());
}

int raiseNativeFailure(lua_State* L)
{
    return luaL_error(L, "error in function '%s': %s", calledName(L), t_failureReason);
}

int raiseTooDeeplyNested(lua_State* L)
{
    return luaL_error(L, "too many nested calls: '%s' would nest native calls %d deep, over the "
                      "limit of %d", calledName(L), t_scriptCallNesting + 1,
                      kMaxNestedNativeCalls);
}

void pushGuardedFunction(lua_State* L, lua_CFunction function, int upvalueCount,
                         const char* name)
{
    constexpr int kMostOwnUpvalues = static_cast<int>(std::size(kGuardedUpvalueFunctions)) - 1;
    if (upvalueCount < 0 || upvalueCount > kMostOwnUpvalues)
    {
        luaL_error(L, "a guarded function takes 0 to %d upvalues, not %d", kMostOwnUpvalues,
                   upvalueCount);
        return;
    }
    lua_pushlightuserdata(L, reinterpret_cast<void*>(function));
    const bool isCollector = name != nullptr && std::strcmp(name, "__gc") == 0;
    lua_pushcclosure(L, isCollector ? kCollectorUpvalueFunctions[upvalueCount]
                                    : kGuardedUpvalueFunctions[upvalueCount],
                     upvalueCount + 1);
}

} // namespace engine2d
