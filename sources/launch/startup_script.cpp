/*
 * Derives the script search folders and the game's folder from the first script's path by string
 * work alone, without touching the disk, and publishes the path to Lua. normalizeScriptPath has to
 * run first, because the other functions split only at "/".
 */
#include "launch/startup_script.h"

#include <lua.hpp>

#include <algorithm>

namespace app
{

std::string normalizeScriptPath(const std::string& path)
{
    std::string normalized = path;
    std::replace(normalized.begin(), normalized.end(), '\\', '/');
    return normalized;
}

std::vector<std::string> getScriptSearchFolders(const std::string& path)
{
    std::vector<std::string> folders;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
    {
        return folders;
    }
    const std::string folder = path.substr(0, slash);
    folders.push_back(folder);
    const size_t parentSlash = folder.rfind('/');
    if (parentSlash != std::string::npos)
    {
        // "/g/scripts/main.lua" gives "/g/scripts" and "/g/res/scripts"; "scripts/main.lua" gives
        // just "scripts", whose parent has no slash to cut at.
        folders.push_back(folder.substr(0, parentSlash) + "/res/scripts");
    }
    return folders;
}

std::string getBundleFolder(const std::string& path)
{
    static const std::string kStartupScript = "scripts/main.lua";
    // The size test keeps the unsigned subtraction from wrapping when the path is shorter than the
    // suffix.
    const size_t start = path.size() >= kStartupScript.size() ? path.size() - kStartupScript.size()
                                                              : std::string::npos;
    // The suffix must begin at a folder boundary: "/g/scripts/main.lua" gives "/g/", but
    // "/g/myscripts/main.lua" falls through to its own folder, "/g/myscripts/".
    if (start != std::string::npos && path.compare(start, std::string::npos, kStartupScript) == 0 &&
        (start == 0 || path[start - 1] == '/'))
    {
        return path.substr(0, start);
    }
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void setStartupFileGlobal(lua_State* L, const std::string& path)
{
    lua_pushlstring(L, path.data(), path.size());
    lua_setglobal(L, "__LUA_STARTUP_FILE__");
}

} // namespace app
