/*
 * Checks values that are built inside their Lua userdata instead of in a separate allocation, and
 * how isInlineValue tells such blocks from others. Plain types such as SGRect go inline, while a
 * type with a destructor is stored as a native value that its collector deletes.
 */
#include "support/lua/LuaHostTest.h"

#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "core/text/font_definition.h"
#include "scripting/lua/kit/inline_values.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using InlineValuesTest = engine2d_test::LuaHostTest;

TEST_F(InlineValuesTest, APlainValueLivesInsideItsUserdataUntilDeleted)
{
    engine2d::SGRect* rect = engine2d::pushNewValue<engine2d::SGRect>(L, "SGRect", 1, 2, 3, 4);
    const auto* block = static_cast<const char*>(lua_touserdata(L, -1));
    const auto* value = reinterpret_cast<const char*>(rect);
    // The value must start after the block's first byte, as a header precedes it, and end within
    // the userdata's size.
    EXPECT_TRUE(value > block && value + sizeof(engine2d::SGRect) <= block + lua_objlen(L, -1));
    EXPECT_TRUE(engine2d::isInlineValue(L, -1));
    lua_setglobal(L, "rect");
    // x 1 plus width 3 gives the 4 of getMaxX, so the bound method reads the inline value.
    EXPECT_EQ(eval("tolua.type(rect) .. ' ' .. rect:getMaxX()"), "SGRect 4");
    EXPECT_EQ(eval("tolua.getpeer(rect)"), "nil") << "a new value has no peer";

    // Deletes the value while the global still holds the userdata. The first word is cleared, but
    // the block can still be recognised.
    run("getmetatable(rect).__gc(rect)");
    lua_getglobal(L, "rect");
    EXPECT_TRUE(engine2d::isInlineValue(L, -1)) << "a deleted value is still one";
    EXPECT_EQ(*static_cast<void**>(lua_touserdata(L, -1)), nullptr);
    lua_settop(L, 0);
}

TEST_F(InlineValuesTest, AValueWithADestructorIsANativeValueItsCollectorDeletes)
{
    // The name's heap buffer leaks, and the leak check fails, unless the collector deletes it.
    engine2d::sgFontDefinition* definition =
        engine2d::pushNewValue<engine2d::sgFontDefinition>(L, "sgFontDefinition");
    // 64 characters exceed the usual small-string buffer, so the name needs heap memory.
    definition->m_fontName = std::string(64, 'f');
    EXPECT_FALSE(engine2d::isInlineValue(L, -1));
    lua_setglobal(L, "definition");
    EXPECT_EQ(eval("#definition.m_fontName"), "64");
    // The first collection runs the finalizer, the second can free the userdata block itself.
    run("definition = nil; collectgarbage(); collectgarbage()");
}

TEST_F(InlineValuesTest, BlocksOfOtherKindsAreNoInlineValues)
{
    run("node = SGNode:create(); point = SGPoint(1, 2)");
    struct Case
    {
        const char* what;
        const char* global;
    };
    // The global "missing" is never set and reads as nil, so the check must also cope with a slot
    // that holds no userdata.
    for (const Case& c : {Case{"an engine object", "node"}, Case{"nil", "missing"}})
    {
        lua_getglobal(L, c.global);
        EXPECT_FALSE(engine2d::isInlineValue(L, -1)) << c.what;
        lua_pop(L, 1);
    }
    // A block of the size of a point's, its first word pointing just past the header, without
    // the marker.
    auto* forged = static_cast<void**>(
        lua_newuserdata(L, sizeof(engine2d::InlineValueHeader) + sizeof(engine2d::SGPoint)));
    forged[0] = forged + 2;
    // The second word holds the block's own address, not the marker, so a right size and a right
    // first word are not enough to pass.
    forged[1] = forged;
    EXPECT_FALSE(engine2d::isInlineValue(L, -1)) << "a forged block";
    lua_getglobal(L, "point");
    EXPECT_TRUE(engine2d::isInlineValue(L, -1)) << "a point";
    lua_settop(L, 0);
}

} // namespace
