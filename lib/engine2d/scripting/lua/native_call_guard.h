#pragma once

#include <lua.hpp>

#include <exception>

namespace engine2d
{

// A script's call into native code that calls back into scripts nests one native call inside
// another (a node's enter handler adding a child with the same handler, an SQL function running
// SQL on its own database). Every nesting takes C stack, which the Lua stack limit does not
// bound, so nesting stops here, far below what the main thread's 8 MiB stack holds even with the
// sanitizers' enlarged frames.
constexpr int kMaxNestedNativeCalls = 200;

// The calls from native code back into scripts running on this thread, each inside the one
// before. Counted where native code calls a script (ScriptCallNesting), read where a script
// calls native code (guarded), so a plain call from a script to native code pays one compare.
inline thread_local int t_scriptCallNesting = 0;

// Counts one call from native code into a script while it runs. Lua errors unwind through it
// as C++ exceptions, so the count drops on errors too. Every place where native code running
// inside a C function calls a Lua function (lua_call, lua_pcall, luaL_callmeta) holds one.
class ScriptCallNesting
{
public:
    ScriptCallNesting() noexcept
    {
        ++t_scriptCallNesting;
    }
    ~ScriptCallNesting()
    {
        --t_scriptCallNesting;
    }
    ScriptCallNesting(const ScriptCallNesting&) = delete;
    ScriptCallNesting& operator=(const ScriptCallNesting&) = delete;
};

// Keeps what the exception says for raiseNativeFailure, so the Lua error is raised after the
// catch block is left.
void keepNativeFailure(const std::exception& error) noexcept;

// Raises "error in function '<name>': <reason>" with the kept reason and the name the script
// called the running function by ("?" when the call gives none).
int raiseNativeFailure(lua_State* L);

// Raises "too many nested calls: '<name>' would nest native calls <n> deep, over the limit of
// <limit>" in the calling script.
int raiseTooDeeplyNested(lua_State* L);

// Runs F so that a std::exception leaving it becomes the Lua error
// "error in function '<name>': <reason>" instead of crossing into Lua; Lua errors pass through
// untouched (they are not std::exceptions). The catch costs nothing on the success path. Alone,
// for functions Lua runs whatever the depth of the code they serve: error handlers of protected
// calls (a refusal there would replace the error being handled) and collectors (a refusal there
// would keep the value alive).
template <lua_CFunction F> int guardedAtAnyDepth(lua_State* L)
{
    try
    {
        return F(L);
    }
    catch (const std::exception& error)
    {
        keepNativeFailure(error);
    }
    return raiseNativeFailure(L);
}

// The form in which every other C function of ours is registered with Lua: F runs only while
// native calls nest less than the limit, and exceptions leaving it are turned as
// guardedAtAnyDepth turns them.
template <lua_CFunction F> int guarded(lua_State* L)
{
    if (t_scriptCallNesting >= kMaxNestedNativeCalls)
    {
        return raiseTooDeeplyNested(L);
    }
    return guardedAtAnyDepth<F>(L);
}

// Pushes a function known only at run time as a closure that runs it as guarded does (a
// function named "__gc" as guardedAtAnyDepth does). The closure's first upvalues are the
// upvalueCount (0 to 2) values on top of the stack, which the function reads as its own; one
// more after them holds the function.
void pushGuardedFunction(lua_State* L, lua_CFunction function, int upvalueCount = 0,
                         const char* name = nullptr);

} // namespace engine2d
