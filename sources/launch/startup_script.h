#pragma once

#include <string>
#include <vector>

struct lua_State;

namespace app
{

// The first script's full path with every "\" turned into "/".
std::string normalizeScriptPath(const std::string& path);

// The package path folders added for the first script at `path` (already normalised): its
// folder, then "res/scripts" beside that folder's parent. None when the path holds no "/".
std::vector<std::string> getScriptSearchFolders(const std::string& path);

// The game's folder for the first script at `path` (already normalised): the path up to its
// "scripts/main.lua", with the "/" before it; the script's own folder when it lies elsewhere.
std::string getBundleFolder(const std::string& path);

// Sets the global __LUA_STARTUP_FILE__ to the path as it is: the value is pushed, never
// written into Lua source, so no character of the path can break or change the code.
void setStartupFileGlobal(lua_State* L, const std::string& path);

} // namespace app
