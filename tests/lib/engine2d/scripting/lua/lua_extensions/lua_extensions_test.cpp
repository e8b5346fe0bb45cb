/*
 * Checks that preloadLuaExtensions stores its modules in package.preload in one fixed order, and
 * that it reports failure when there is no package library.
 */
#include "scripting/lua/lua_extensions/lua_extensions.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace
{

TEST(LuaExtensions, PreloadsInTheFixedOrder)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // A preload table that records the order of its stores.
    const char* recorder = "order = {}\n"
                           "package.preload = setmetatable({}, {__newindex = function(t, k, v)\n"
                           "    order[#order + 1] = k\n"
                           "    rawset(t, k, v)\n"
                           "end})\n";
    // The new table is empty, so the first store of each name goes through __newindex; rawset then
    // saves it without triggering the recorder again.
    ASSERT_EQ(luaL_dostring(L, recorder), 0) << lua_tostring(L, -1);
    EXPECT_TRUE(engine2d::preloadLuaExtensions(L));
    EXPECT_EQ(lua_gettop(L), 0);
    ASSERT_EQ(luaL_dostring(L, "return table.concat(order, ' ')"), 0);
    EXPECT_STREQ(lua_tostring(L, -1),
                 "cjson zlib pack socket.core mime.core lfs lsqlite3 ltn12 mime socket.ftp "
                 "socket.headers socket.http socket.mbox socket.smtp socket.tp socket.url socket");
    lua_close(L);
}

TEST(LuaExtensions, RefusesAStateWithoutThePackageLibrary)
{
    lua_State* L = luaL_newstate();
    // Without luaL_openlibs there is no package table. The call is unprotected, so it has to
    // return false rather than raise.
    EXPECT_FALSE(engine2d::preloadLuaExtensions(L));
    EXPECT_EQ(lua_gettop(L), 0);
    lua_close(L);
}

} // namespace
