/*
 * Implements the byte blocks that scripts hold as Lua userdata: creating them, recognising them
 * and showing them as hexadecimal. A block is one allocation, a 32-bit length and then the bytes,
 * and its metatable is what marks it as a block. Reading checks the metatable first and then the
 * stored length against the real size of the userdata, and hands out a view into the block instead
 * of a copy.
 */
#include "net/lua/netio_octets.h"

#include "scripting/lua/kit/ScriptArgs.h"
#include "scripting/lua/kit/class_registration.h"

#include <lua.hpp>

#include <cstdint>
#include <cstring>

namespace netio
{

namespace
{

const char* const kMetatableName = "NetIOOctets";

int octetsToString(lua_State* L)
{
    OctetsView view;
    if (!toNetIOOctets(L, 1, view) || view.size == 0)
    {
        return 0;
    }
    static const char kDigits[] = "0123456789ABCDEF";
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    // The bytes are read as unsigned so that values from 0x80 up give table indexes of 0 to 15:
    // 0xA7 becomes "A7".
    const auto* bytes = static_cast<const unsigned char*>(view.bytes);
    for (size_t i = 0; i < view.size; ++i)
    {
        luaL_addchar(&buffer, kDigits[bytes[i] >> 4]);
        luaL_addchar(&buffer, kDigits[bytes[i] & 0x0F]);
    }
    luaL_pushresult(&buffer);
    return 1;
}

const engine2d::ScriptFunction kOctetsMetamethods[] = {{"__tostring", octetsToString}};

// The module registers the class when it opens; a state that never opened it gets the class
// with its first block.
void pushMetatable(lua_State* L)
{
    luaL_getmetatable(L, kMetatableName);
    if (lua_isnil(L, -1))
    {
        lua_pop(L, 1);
        registerNetIOOctets(L);
        luaL_getmetatable(L, kMetatableName);
    }
}

} // namespace

void registerNetIOOctets(lua_State* L)
{
    engine2d::registerMetatableClass(L, {kMetatableName, engine2d::MetatableKind::kValue, {},
                                         engine2d::FunctionNaming::kPlain, nullptr, nullptr,
                                         kOctetsMetamethods});
    // Scripts find the metatable's own fields through a block, as they always have.
    luaL_getmetatable(L, kMetatableName);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
}

void pushNetIOOctets(lua_State* L, const void* bytes, size_t size)
{
    // Leaves room for the length field in front of the bytes: the largest size accepted is
    // 4294967291, which makes 4294967295 with the 4 bytes added.
    if (size > UINT32_MAX - sizeof(uint32_t))
    {
        luaL_error(L, "NetIOOctets: %zu bytes do not fit one block", size);
        return;
    }
    auto* block = static_cast<unsigned char*>(lua_newuserdata(L, sizeof(uint32_t) + size));
    const auto length = static_cast<uint32_t>(size);
    std::memcpy(block, &length, sizeof length);
    // With no bytes to copy, the pointer may be null and is not passed to memcpy.
    if (size != 0)
    {
        std::memcpy(block + sizeof length, bytes, size);
    }
    pushMetatable(L);
    lua_setmetatable(L, -2);
}

void pushNetIOOctets(lua_State* L, const GNET::Octets& octets)
{
    pushNetIOOctets(L, octets.begin(), octets.size());
}

bool toNetIOOctets(lua_State* L, int index, OctetsView& view)
{
    const auto* block = static_cast<const unsigned char*>(luaL_testudata(L, index, kMetatableName));
    if (block == nullptr)
    {
        return false;
    }
    uint32_t length = 0;
    const size_t blockSize = lua_objlen(L, index);
    // This check has to come before the subtraction below, which would wrap around for a block
    // shorter than 4 bytes.
    if (blockSize < sizeof length)
    {
        return false;
    }
    std::memcpy(&length, block, sizeof length);
    // A stored length of 10 needs a userdata of at least 14 bytes. On failure view is left
    // untouched.
    if (length > blockSize - sizeof length)
    {
        return false;
    }
    view.bytes = block + sizeof length;
    view.size = length;
    return true;
}

bool octetsArgument(const engine2d::ScriptArgs& args, int index, OctetsView& view)
{
    if (args.isMissing(index))
    {
        return false;
    }
    if (!toNetIOOctets(args.state(), index, view))
    {
        // A value that has the metatable but was refused above failed the length checks, so it
        // gets its own message.
        if (luaL_testudata(args.state(), index, kMetatableName) != nullptr)
        {
            args.failWith(index, "NetIOOctets expected, got a malformed NetIOOctets");
        }
        args.fail(index, "NetIOOctets");
    }
    return true;
}

} // namespace netio
