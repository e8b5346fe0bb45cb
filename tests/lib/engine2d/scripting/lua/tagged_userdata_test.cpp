#include "support/lua/LuaHostTest.h"

#include "core/base/SGAutoreleasePoolManager.h"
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

    // Values carry no tag.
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

TEST_F(TaggedUserdataTest, ASelfCheckThatReadsGivesWhatTheCheckAndTheReadGave)
{
    run("node = SGNode:create(); other = SGNode:create(); sprite = SGSprite:create(); "
        "point = SGPoint(1, 2)");
    struct Case
    {
        const char* value;
        const char* type;
    };
    // One cache for the node cases, as one wrapper has: the first fills it, the next hit its tag
    // and must still read their own objects.
    const Case cases[] = {
        {"node", "SGNode"},   {"node", "SGNode"},    {"other", "SGNode"}, {"sprite", "SGNode"},
        {"node", "SGNode"},   {"point", "SGPoint"},  {"42", "SGNode"},    {"{}", "SGNode"},
        {"nil", "SGNode"},    {"point", "SGNode"},   {"node", "SGSprite"},
    };
    engine2d::UsertypeCheckCache readingCache;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.value) + " as " + c.type);
        run(std::string("value = ") + c.value);
        lua_getglobal(L, "value");
        engine2d::UsertypeCheckCache checkingCache;
        tolua_Error checkError{};
        const int checked = engine2d::isUsertypeCached(checkingCache, L, 1, c.type, 0, &checkError);
        tolua_Error readError{};
        void* object = &readError;
        engine2d::UsertypeCheckCache& cache =
            std::string(c.type) == "SGNode" ? readingCache : checkingCache;
        EXPECT_EQ(engine2d::readUsertypeCached(cache, L, 1, c.type, 0, &readError, object),
                  checked);
        if (checked != 0)
        {
            EXPECT_EQ(object, engine2d::usertypeArgument(L, 1, nullptr));
        }
        else
        {
            EXPECT_EQ(object, &readError) << "a refusal reads nothing";
            EXPECT_EQ(readError.index, checkError.index);
            EXPECT_STREQ(readError.type, checkError.type);
        }
        lua_settop(L, 0);
    }
}

TEST_F(TaggedUserdataTest, AClassCheckTrustsOnlyTheClassTableItAccepted)
{
    engine2d::UserTableCheckCache cache;
    struct Case
    {
        const char* what;
        const char* value;
        int checked;
    };
    // The class table first, so every later case meets a filled cache.
    for (const Case& c : {Case{"its class", "SGNode", 1}, Case{"a plain table", "{}", 0},
                          Case{"a derived class", "SGSprite", 0},
                          Case{"an object of the class", "SGNode:create()", 0},
                          Case{"its class again", "SGNode", 1}})
    {
        SCOPED_TRACE(c.what);
        run(std::string("value = ") + c.value);
        lua_getglobal(L, "value");
        tolua_Error error{};
        EXPECT_EQ(engine2d::isUserTableCached(cache, L, 1, "SGNode", 0, &error), c.checked);
        if (c.checked == 0)
        {
            EXPECT_STREQ(error.type, "SGNode") << "the runtime's error record";
        }
        lua_settop(L, 0);
    }
}

TEST_F(TaggedUserdataTest, AMethodOnAnObjectThatIsGoneReportsItsSelf)
{
    // The live node fills the wrapper's cache with the tag the gone one carries too.
    run("node = SGNode:create(); node:retain(); gone = SGNode:create(); node:getPositionX()");
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    EXPECT_EQ(eval("select(2, pcall(gone.getPositionX, gone))"),
              "invalid 'self' in function 'getPositionX' (the SGNode was freed)");
    EXPECT_EQ(eval("node:getPositionX()"), "0");
    run("node:release()");
}

} // namespace
