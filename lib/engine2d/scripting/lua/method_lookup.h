#pragma once

struct lua_State;

namespace engine2d
{

// Method lookup by tables. An object of a class whose metatable chain holds no native
// variables (".get" / ".geti") finds its methods without a call: the class metatable is its
// own __index, and its base metatables continue the search, which the interpreter and the
// trace compiler follow as plain table reads. Script additions and overrides stay visible,
// since the metatables themselves are searched.
//
// An object with a peer must have its peer searched first, which only an __index function
// does: such an object gets its class's peer metatable. That table carries the class's name,
// bases, events and collector, its __index is the runtime's object index function, and its
// own metatable is the class metatable, so methods are found in the class as before.
// Main thread only.

// Sets the __index of the class metatable at the index: the metatable itself when its chain
// holds no native variables, else objectIndex, which is also the __index of the peer
// metatables. Call again when the chain may have changed.
void chooseMethodLookup(lua_State* L, int metatable, int (*objectIndex)(lua_State*));

// Gives the userdata at the index its class's peer metatable when it has a peer and its
// metatable looks methods up by table; any other value is left alone.
void keepPeerVisible(lua_State* L, int index);

// Wraps tolua.setpeer and tolua.cast so objects they give a peer or a new class keep their
// peer visible. Call after tolua_open.
void openPeerAwareFunctions(lua_State* L);

} // namespace engine2d
