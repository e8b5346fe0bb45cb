// Runs string.unpack over arbitrary data, format and start position, and string.pack over
// the same format with a fixed mix of arguments. Errors are expected; crashes and reads
// outside the data are not. Input: format length byte, start byte, format, data.
#include "scripting/lua/lua_extensions/lua_extensions.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>

namespace
{

lua_State* packState()
{
    static lua_State* state = []
    {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        engine2d::preloadLuaExtensions(L);
        luaL_dostring(L, "require('pack')");
        lua_settop(L, 0);
        return L;
    }();
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    const size_t formatLength = data[0] < size - 2 ? data[0] : size - 2;
    const int start = static_cast<int8_t>(data[1]);
    const char* format = reinterpret_cast<const char*>(data + 2);
    const char* bytes = format + formatLength;
    const size_t byteCount = size - 2 - formatLength;

    lua_State* L = packState();
    lua_getglobal(L, "string");
    lua_getfield(L, -1, "unpack");
    lua_pushlstring(L, bytes, byteCount);
    lua_pushlstring(L, format, formatLength);
    lua_pushinteger(L, start);
    lua_pcall(L, 3, LUA_MULTRET, 0);
    lua_settop(L, 1);

    lua_getfield(L, -1, "pack");
    lua_pushlstring(L, format, formatLength);
    for (int i = 0; i < 8; ++i)
    {
        lua_pushinteger(L, 70000 * i - 1);
        lua_pushlstring(L, bytes, byteCount < 300 ? byteCount : 300);
    }
    lua_pcall(L, 17, 1, 0);
    lua_settop(L, 0);
    return 0;
}
