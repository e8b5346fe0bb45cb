#include "scripting/lua/lua_exception_border.h"

#include <lua.hpp>
#include <luajit.h>

#include <cstdio>
#include <exception>

namespace engine2d
{

namespace
{

// A script's call into native code that calls back into scripts nests one native call inside
// another (a node's enter handler adding a child with the same handler, an SQL function running
// SQL on its own database). Every nesting takes C stack, which the Lua stack limit does not
// bound, so nesting stops here, far below what the main thread's 8 MiB stack holds even with the
// sanitizers' enlarged frames.
constexpr int kMaxNativeCallDepth = 200;

// The C functions running on this thread's C stack, each inside the one before.
thread_local int t_nativeCallDepth = 0;

// Counts one C function while it runs. Lua errors unwind through the border as C++ exceptions,
// so the count drops on errors too.
class NativeCallScope
{
public:
    NativeCallScope()
    {
        ++t_nativeCallDepth;
    }
    ~NativeCallScope()
    {
        --t_nativeCallDepth;
    }
    NativeCallScope(const NativeCallScope&) = delete;
    NativeCallScope& operator=(const NativeCallScope&) = delete;
};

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

int callInsideBorder(lua_State* L, lua_CFunction function)
{
    if (t_nativeCallDepth >= kMaxNativeCallDepth)
    {
        return luaL_error(L, "too many nested calls: '%s' would nest native calls %d deep, over "
                          "the limit of %d", calledName(L), t_nativeCallDepth + 1,
                          kMaxNativeCallDepth);
    }
    const NativeCallScope scope;
    char reason[512];
    try
    {
        return function(L);
    }
    catch (const std::exception& error)
    {
        std::snprintf(reason, sizeof reason, "%s", error.what());
    }
    return luaL_error(L, "error in function '%s': %s", calledName(L), reason);
}

} // namespace

void installExceptionBorder(lua_State* L)
{
    lua_pushlightuserdata(L, reinterpret_cast<void*>(&callInsideBorder));
    luaJIT_setmode(L, -1, LUAJIT_MODE_WRAPCFUNC | LUAJIT_MODE_ON);
    lua_pop(L, 1);
}

} // namespace engine2d
