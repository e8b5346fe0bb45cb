#pragma once

struct lua_State;

namespace engine2d
{

// Makes the extension modules loadable with require: stores their open functions in
// package.preload under "cjson", "zlib", "pack", "socket.core", "mime.core", "lfs" and
// "lsqlite3", in that order, then the LuaSocket script modules. Needs the standard libraries
// opened on L; returns false, logging, when package.preload is missing.
bool preloadLuaExtensions(lua_State* L);

// preloadLuaExtensions as a script module. Returns 0.
int openLuaExtensions(lua_State* L);

} // namespace engine2d
