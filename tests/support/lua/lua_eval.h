#pragma once

#include <lua.hpp>

#include <string>

namespace engine2d_test
{

// The value of a Lua expression as text (tostring), evaluated protected; "error: <message>"
// when it does not load or raises. The stack is left as it was.
inline std::string evalLua(lua_State* L, const std::string& expression)
{
    const std::string code = "return tostring(" + expression + ")";
    if (luaL_loadbuffer(L, code.data(), code.size(), "=eval") != 0 || lua_pcall(L, 0, 1, 0) != 0)
    {
        std::string message = lua_tostring(L, -1);
        lua_pop(L, 1);
        return "error: " + message;
    }
    std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
}

} // namespace engine2d_test
