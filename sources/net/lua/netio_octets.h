#pragma once

#include "net/Octets.h"

#include <cstddef>

struct lua_State;

namespace engine2d
{
class ScriptArgs;
}

namespace netio
{

// NetIOOctets: the scripts' byte blocks, full userdata of a 32-bit length in native byte
// order followed by the bytes, of the metatable class "NetIOOctets" (no methods; the
// metatable is its own __index; __tostring gives upper-case hexadecimal, nothing for an empty
// block).

struct OctetsView
{
    const void* bytes = nullptr;
    size_t size = 0;
};

// Registers the class NetIOOctets; the module does so when it opens.
void registerNetIOOctets(lua_State* L);
// Pushes a new block holding a copy of the bytes. Raises a Lua error when the size does not
// fit the 32-bit length.
void pushNetIOOctets(lua_State* L, const void* bytes, size_t size);
void pushNetIOOctets(lua_State* L, const GNET::Octets& octets);
// True, filling view, when the value at index is a well-formed block; the view lives as
// long as the value does.
bool toNetIOOctets(lua_State* L, int index, OctetsView& view);
// A block argument, filling view; false when the argument is missing. Any other value raises
// the argument error, which calls a block that fails the checks "a malformed NetIOOctets".
bool octetsArgument(const engine2d::ScriptArgs& args, int index, OctetsView& view);

} // namespace netio
