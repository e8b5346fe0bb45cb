#pragma once

struct lua_State;

namespace engine2d
{

// The module searcher the Lua stack puts at package.loaders[2], right after the preload
// searcher. For the module a.b (or a.b.lua) it tries the mounted paks under the lower-cased
// "scripts/a/b.lua", then each package.path template in order ("./" dropped, the part before
// "?.lua" followed by a/b.lua, resolved through the file utilities' search paths). Pak data
// and files whose path contains "res/scripts" are stored scrambled and descrambled here.
// Returns the loaded chunk, the load error message for a module found that does not load, or
// nothing. With the global DEBUG_DISABLE_FAST_LUA_LOADER true it only loads the file named
// by the module name itself.
int luaModuleSearcher(lua_State* L);

} // namespace engine2d
