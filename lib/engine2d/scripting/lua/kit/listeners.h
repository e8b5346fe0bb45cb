#pragma once

#include "core/base/SGScriptEngineHolder.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>

#include <new>

namespace engine2d
{

// Script functions that native code calls back later are kept in the reference tables under a
// handler id; the id keeps the function alive until it is released.

// Stores the function at the index and returns its handler id; 0 when it is no function.
inline int storeScriptHandler(lua_State* L, int index)
{
    return toluafix_store_function(L, index, 0);
}

// The handler id of a function argument, or 0 when the argument is no function (for
// functions whose callback is optional).
inline int optScriptHandler(lua_State* L, int index)
{
    return lua_isfunction(L, index) ? storeScriptHandler(L, index) : 0;
}

// Replaces the handler kept in slot by the function at the index, releasing the one kept
// before; noHandler when the argument is no function.
inline void replaceScriptHandler(lua_State* L, int index, int& slot, int noHandler)
{
    if (slot != noHandler)
    {
        toluafix_release_function(L, slot);
    }
    slot = lua_isfunction(L, index) ? storeScriptHandler(L, index) : noHandler;
}

// A listener object (an SGScriptListenerHandle, constructed from a handler id) owning the
// function at the index, autoreleased; null, with the handler released, when it cannot be
// made. The listener releases the handler when it dies.
template <typename Listener> Listener* createScriptListener(lua_State* L, int index)
{
    const int handler = storeScriptHandler(L, index);
    auto* listener = new (std::nothrow) Listener(handler);
    if (listener == nullptr)
    {
        releaseScriptHandler(handler);
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

} // namespace engine2d
