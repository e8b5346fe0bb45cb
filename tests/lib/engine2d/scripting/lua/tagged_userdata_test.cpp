#include "support/lua/LuaHostTest.h"

#include "scripting/lua/tagged_userdata.h"
#include "scripting/lua/usertype_check.h"

#include <gtest/gtest.h>

namespace
{

using TaggedUserdataTest = engine2d_test::LuaHostTest;

// The tag of the global's userdata and the address of its metatable.
std::pair<const void*, const void*> tagAndMetatable(lua_State* L, const char* global)
{
    lua_getglobal(L, global);
    const void* tag = engine2d::userdataTag(L, -1);
    const void* metatable = lua_getmetatable(L, -1) != 0 ? lua_topointer(L, -1) : nullptr;
    lua_settop(L, 0);
    return {tag, metatable};
}

TEST_F(TaggedUserdataTest, AnEngineObjectsTagFollowsItsMetatable)
{
    run("node = SGNode:create()");
    auto [tag, metatable] = tagAndMetatable(L, "node");
    EXPECT_NE(tag, nullptr);
    EXPECT_EQ(tag, metatable);
    EXPECT_EQ(eval("tolua.getpeer(node)"), "nil") << "a new value has no peer";

    run("tolua.setpeer(node, {note = 'peer'})");
    std::tie(tag, metatable) = tagAndMetatable(L, "node");
    EXPECT_EQ(tag, metatable) << "the peer metatable";
    EXPECT_EQ(eval("node.note"), "peer");

    // Value types keep the runtime's plain userdata.
    run("point = SGPoint(1, 2)");
    EXPECT_EQ(tagAndMetatable(L, "point").first, nullptr);
}

TEST_F(TaggedUserdataTest, ACheckTrustsOnlyATagThatNamesTheMetatableItAccepted)
{
    run("node = SGNode:create(); other = SGNode:create()");
    // The runtime's own push of the node as a sprite gives it the sprite metatable behind its
    // tag, which still names the node metatable.
    lua_getglobal(L, "node");
    void* object = *static_cast<void**>(lua_touserdata(L, -1));
    tolua_pushusertype(L, object, "SGSprite");
    ASSERT_EQ(lua_rawequal(L, -1, -2), 1);
    ASSERT_NE(tagAndMetatable(L, "node").first, tagAndMetatable(L, "node").second);

    engine2d::UsertypeCheckCache cache;
    tolua_Error error{};
    lua_getglobal(L, "node");
    lua_getglobal(L, "other");
    EXPECT_EQ(engine2d::isUsertypeCached(cache, L, 1, "SGSprite", 0, &error), 1);
    EXPECT_EQ(engine2d::isUsertypeCached(cache, L, 2, "SGSprite", 0, &error), 0)
        << "a plain node carries the tag the sprite check saw";
    EXPECT_STREQ(error.type, "SGSprite");
    EXPECT_EQ(error.index, 2);

    // A tag that names the accepted metatable passes the next object of its class.
    engine2d::UsertypeCheckCache nodeCache;
    EXPECT_EQ(engine2d::isUsertypeCached(nodeCache, L, 2, "SGNode", 0, &error), 1);
    EXPECT_NE(nodeCache.tag, nullptr);
    run("third = SGNode:create()");
    lua_getglobal(L, "third");
    EXPECT_EQ(engine2d::isNonNilUsertypeCached(nodeCache, L, 3, "SGNode", 0, &error), 1);
    lua_settop(L, 0);
}

} // namespace
