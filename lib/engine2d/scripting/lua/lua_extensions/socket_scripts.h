#pragma once

#include <cstddef>

struct lua_State;

namespace engine2d
{

// One Lua module compiled into the program: its require name, the chunk name its errors
// carry and its source text.
struct EmbeddedScript
{
    const char* moduleName;
    const char* chunkName;
    const unsigned char* text;
    size_t length;
};

// The LuaSocket script modules, in the order they are preloaded (generated at build time).
extern const EmbeddedScript kSocketScripts[];
extern const size_t kSocketScriptCount;

// Stores a loader for each of kSocketScripts in package.preload under its module name. The
// loader compiles the text when the module is first required. package.preload must exist.
void preloadSocketScripts(lua_State* L);

} // namespace engine2d
