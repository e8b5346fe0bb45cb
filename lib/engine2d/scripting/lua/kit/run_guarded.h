#pragma once

#include <lua.hpp>

#include <cstdio>
#include <exception>

namespace engine2d
{

// Runs the body of a script-facing function, which returns its result count. A
// std::exception thrown by the body becomes the Lua error "<where>: <message>", raised only
// after the catch block is left, so no C++ exception crosses into Lua. Lua errors raised
// inside the body pass through untouched: they are not std::exceptions.
template <typename Body> int runGuarded(lua_State* L, const char* where, Body&& body)
{
    char message[512];
    try
    {
        return body();
    }
    catch (const std::exception& error)
    {
        std::snprintf(message, sizeof message, "%s", error.what());
    }
    return luaL_error(L, "%s: %s", where, message);
}

} // namespace engine2d
