/*
 * Keeps at most one Lua function per kind alive through registry references, all on a single
 * state, and runs it when an outcome arrives. The call methods push the function, then one
 * argument, then run it protected. The state must still be open when reset releases the
 * references, so reset belongs before lua_close.
 */
#include "app/voice/lua/VoiceHandlers.h"

#include "core/log/SGLog.h"
#include "scripting/lua/native_call_guard.h"

#include <lua.hpp>

namespace app
{

namespace
{

lua_State* g_handlerState = nullptr;
int g_references[VoiceHandlers::kKindCount] = {LUA_NOREF, LUA_NOREF, LUA_NOREF};

// On false nothing was pushed, so callers add their argument only after true.
bool pushHandler(VoiceHandlers::Kind kind)
{
    if (g_handlerState == nullptr || g_references[kind] == LUA_NOREF)
    {
        return false;
    }
    lua_rawgeti(g_handlerState, LUA_REGISTRYINDEX, g_references[kind]);
    return true;
}

void callHandler(lua_State* L)
{
    const engine2d::ScriptCallNesting nesting;
    if (lua_pcall(L, 1, 0, 0) != 0)
    {
        engine2d::SGLogError("voice input: the handler failed: %s", lua_tostring(L, -1));
        // A failed lua_pcall leaves its message on the stack; popping it keeps the stack level.
        lua_pop(L, 1);
    }
}

} // namespace

void VoiceHandlers::replace(lua_State* L, Kind kind, int index)
{
    // A reference number has meaning only in the registry that issued it.
    if (g_handlerState != nullptr && g_handlerState != L)
    {
        reset();
    }
    int& reference = g_references[kind];
    if (reference != LUA_NOREF)
    {
        luaL_unref(L, LUA_REGISTRYINDEX, reference);
        reference = LUA_NOREF;
    }
    if (!lua_isfunction(L, index))
    {
        return;
    }
    g_handlerState = L;
    // luaL_ref pops what it stores, so a copy is pushed and the caller's argument stays in place.
    lua_pushvalue(L, index);
    reference = luaL_ref(L, LUA_REGISTRYINDEX);
}

void VoiceHandlers::callWithBoolean(Kind kind, bool value)
{
    if (pushHandler(kind))
    {
        lua_pushboolean(g_handlerState, value ? 1 : 0);
        callHandler(g_handlerState);
    }
}

void VoiceHandlers::callWithString(Kind kind, const std::string& value)
{
    if (pushHandler(kind))
    {
        lua_pushlstring(g_handlerState, value.data(), value.size());
        callHandler(g_handlerState);
    }
}

int VoiceHandlers::getReference(Kind kind)
{
    // LUA_NOREF is -2, while callers are told -1 for no handler.
    return g_references[kind] == LUA_NOREF ? -1 : g_references[kind];
}

void VoiceHandlers::reset()
{
    for (int& reference : g_references)
    {
        if (reference != LUA_NOREF && g_handlerState != nullptr)
        {
            luaL_unref(g_handlerState, LUA_REGISTRYINDEX, reference);
        }
        reference = LUA_NOREF;
    }
    g_handlerState = nullptr;
}

} // namespace app
