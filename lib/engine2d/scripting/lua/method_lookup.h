#pragma once

struct lua_State;

namespace engine2d
{

// Method lookup by tables. An object of a class whose metatable chain holds no native
// variables (".get" / ".geti") finds its methods without a native call: the __index of the
// class metatable is the class's method cache, a table that keeps what a lookup found in the
// class metatable or its bases, so a method of a base is one table read away like the class's
// own, which the interpreter and the trace compiler follow as plain table reads. A key not in
// the cache is looked up through the metatables by a Lua function and kept when found, or
// remembered as missing when found nowhere. Every assignment into a class through its class
// table, tolua.resetcfunction and every module opening empty all caches, so script additions
// and overrides reach every object of the class and of the classes derived from it.
//
// An object with a peer must have its peer searched first, which only an __index function
// does: such an object gets its class's peer metatable. That table carries the class's name,
// bases, events and collector, its __index is the runtime's object index function, and its
// own metatable is the class metatable, so methods are found in the class as before.
// Main thread only.

// Sets the __index of the class metatable at the index: the class's method cache when its
// chain holds no native variables, else objectIndex, which is also the __index of the peer
// metatables. Call again when the chain may have changed, then forgetCachedMethods.
void chooseMethodLookup(lua_State* L, int metatable, int (*objectIndex)(lua_State*));

// Whether the class metatable at the index looks methods up by table (its method cache).
bool looksUpByTable(lua_State* L, int metatable);

// Empties every class's method cache and its record of missing keys; call after anything that
// stores into a class metatable.
void forgetCachedMethods(lua_State* L);

// Gives the userdata at the index its class's peer metatable when it has a peer and its
// metatable looks methods up by table; any other value is left alone.
void keepPeerVisible(lua_State* L, int index);

// Wraps tolua.setpeer and tolua.cast so objects they give a peer or a new class keep their
// peer visible. Call after tolua_open.
void openPeerAwareFunctions(lua_State* L);

} // namespace engine2d
