#include "support/lua/LuaHostTest.h"

#include "scripting/lua/kit/cached_checks.h"

#include <gtest/gtest.h>

namespace
{

using CachedChecksTest = engine2d_test::LuaHostTest;

// What a self check gave: it reads the object it passes and nothing else.
int selfCheckResult(lua_State* L, int checked, void* object)
{
    EXPECT_EQ(object, checked != 0 ? engine2d::usertypeArgument(L, 1, nullptr) : nullptr);
    return checked;
}

// Two call sites of each check, as two wrappers have them: a cache shared between them would
// pass what one site accepted at the other, whatever class the other asks for.
int checkSelfAsSprite(lua_State* L)
{
    tolua_Error error{};
    void* object = nullptr;
    const int checked = engine2d::readSelfCached([] {}, L, "SGSprite", &error, object);
    return selfCheckResult(L, checked, object);
}

int checkSelfAsNode(lua_State* L)
{
    tolua_Error error{};
    void* object = nullptr;
    const int checked = engine2d::readSelfCached([] {}, L, "SGNode", &error, object);
    return selfCheckResult(L, checked, object);
}

int checkArgumentAsSprite(lua_State* L)
{
    tolua_Error error{};
    return engine2d::isObjectCached([] {}, L, 1, "SGSprite", 0, &error);
}

int checkArgumentAsNode(lua_State* L)
{
    tolua_Error error{};
    return engine2d::isNonNilObjectCached([] {}, L, 1, "SGNode", 0, &error);
}

int checkClassAsNode(lua_State* L)
{
    tolua_Error error{};
    return engine2d::isClassTableCached([] {}, L, 1, "SGNode", &error);
}

int checkClassAsSprite(lua_State* L)
{
    tolua_Error error{};
    return engine2d::isClassTableCached([] {}, L, 1, "SGSprite", &error);
}

TEST_F(CachedChecksTest, EachCallSiteKeepsACacheOfItsOwn)
{
    run("node = SGNode:create(); sprite = SGSprite:create()");
    struct Case
    {
        const char* value;
        int (*check)(lua_State*);
        int checked;
    };
    const Case cases[] = {
        // Each pair: a site passes its own class first, which fills its cache; the other site
        // must still refuse that class, which a shared cache would pass. (nil passes an object
        // check, and fails one that refuses nil.)
        {"node", checkSelfAsNode, 1},        {"node", checkSelfAsSprite, 0},
        {"sprite", checkSelfAsSprite, 1},    {"sprite", checkSelfAsNode, 1},
        {"node", checkArgumentAsNode, 1},    {"node", checkArgumentAsSprite, 0},
        {"nil", checkArgumentAsSprite, 1},   {"nil", checkArgumentAsNode, 0},
        {"SGNode", checkClassAsNode, 1},     {"SGNode", checkClassAsSprite, 0},
        {"SGSprite", checkClassAsSprite, 1}, {"SGSprite", checkClassAsNode, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        run(std::string("value = ") + c.value);
        lua_getglobal(L, "value");
        EXPECT_EQ(c.check(L), c.checked);
        lua_settop(L, 0);
    }
}

} // namespace
