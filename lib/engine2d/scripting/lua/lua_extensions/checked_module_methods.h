#pragma once

#include <lua.hpp>

namespace engine2d
{

// The modules linked from Debian's archives read the userdata of their methods and collectors
// without looking at its kind when a script calls one by hand (getmetatable(dir).__gc() with
// no value, a socket method given a number). Pushes a loader that opens the module with open
// and puts every function of the metatables the opening registers (and of their __index
// tables) behind a check that the first argument is a userdata with that metatable; anything
// else is refused with a script error. Operator events, whose object may come second, are left
// as they are.
void pushCheckedModuleLoader(lua_State* L, lua_CFunction open);

} // namespace engine2d
