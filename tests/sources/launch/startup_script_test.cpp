/*
 * Checks what the launch code derives from the startup script's path: the script search folders,
 * the bundle folder and a Lua global.
 */
#include "launch/startup_script.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <utility>
#include <vector>

namespace
{

TEST(StartupScript, AddsTheScriptFolderAndTheResourceScriptsBesideIt)
{
    struct Case
    {
        const char* path;
        std::vector<std::string> folders;
    };
    // The resource folder is expected only when the path names a parent of the scripts folder, so
    // "scripts/main.lua" gives one folder and a bare file name gives none.
    const Case cases[] = {
        {"/a/b/scripts/main.lua", {"/a/b/scripts", "/a/b/res/scripts"}},
        {"C:\\a\\scripts\\main.lua", {"C:/a/scripts", "C:/a/res/scripts"}},
        {"scripts/main.lua", {"scripts"}},
        {"main.lua", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(app::getScriptSearchFolders(app::normalizeScriptPath(c.path)), c.folders);
    }
}

TEST(StartupScript, TheBundleFolderHoldsTheScriptsFolder)
{
    // Only a folder named exactly "scripts" is dropped from the path; "myscripts" stays part of
    // the bundle folder.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/scripts/main.lua", "/a/b/"},
        {"/a/myscripts/main.lua", "/a/myscripts/"},
        {"scripts/main.lua", ""},
        {"main.lua", ""},
    };
    for (const auto& [path, folder] : cases)
    {
        EXPECT_EQ(app::getBundleFolder(path), folder) << path;
    }
}

TEST(StartupScript, TheStartupFileGlobalHoldsThePathAsItIs)
{
    lua_State* L = luaL_newstate();
    // Pasted into Lua source, this path would close a quoted or a long-bracket string; "injected"
    // would then be set.
    const std::string path = "/b\"; injected = true; x = \"/]]\n'/scripts/main.lua";
    app::setStartupFileGlobal(L, path);
    lua_getglobal(L, "__LUA_STARTUP_FILE__");
    EXPECT_EQ(lua_tostring(L, -1), path);
    lua_getglobal(L, "injected");
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_close(L);
}

} // namespace
