// Loads arbitrary bytes as a LuaJIT bytecode dump (the escape byte is put in front) through
// the chunk loader, whose framing check must refuse every dump LuaJIT would read past. A
// chunk that loads is never run.
#include "quiet_log.h"

#include "scripting/lua/SGLuaStack.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static lua_State* L = luaL_newstate();
    std::string bytes(1, '\x1b');
    bytes.append(reinterpret_cast<const char*>(data), size);
    engine2d::SGLuaStack::loadChunk(L, bytes.data(), bytes.size(), "=fuzz");
    lua_settop(L, 0);
    return 0;
}
