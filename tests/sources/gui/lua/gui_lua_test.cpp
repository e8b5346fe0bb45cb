// The gui script module in the real script host, on the headless GL context: the
// <topic>_test.lua scripts beside this file, with helper globals that reach the fixture's
// widget node, step frames, touch and probe pixels.
#include "core/base/SGScriptEngineHolder.h"
#include "gui/image/IImage.h"
#include "gui/lua/gui_lua.h"
#include "gui/richtext/rich_text_images.h"
#include "gui/richtext/text_formats.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/ScriptArgs.h"
#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/tolua_fix.h"
#include "sources/gui/widget_fixture.h"
#include "support/TempFolder.h"
#include "support/lua/LuaScriptRunner.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace
{

class GuiLuaTest : public gui_test::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        toluafix_reset_for_tests();
        engine = engine2d::SGLuaEngine::sharedEngine();
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
        stack = engine->getLuaStack();
        L = stack->getLuaState();
        current() = this;
        ASSERT_EQ(registerGuiModule(L), 1);
        lua_register(L, "test_node", testNode);
        lua_register(L, "run_frame", runFrame);
        lua_register(L, "touch", touchAt);
        lua_register(L, "pixel", pixelAt);
        lua_register(L, "image_color", imageColor);
        lua_register(L, "matrix_values", matrixValues);
    }

    void TearDown() override
    {
        // Handles the scripts dropped release their objects before the tree goes.
        lua_gc(L, LUA_GCCOLLECT, 0);
        gui::resetRichTextImages();
        gui::resetTextFormats();
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        current() = nullptr;
        WidgetTest::TearDown();
    }

    void expectGuiScriptPasses(const std::string& fileName)
    {
        engine2d_test::LuaScriptRunner(stack).expectScriptPasses(
            GUI_LUA_TEST_DIR "/" + fileName, scratch.getPath());
    }

    static GuiLuaTest*& current()
    {
        static GuiLuaTest* test = nullptr;
        return test;
    }

    // test_node(): a handle of the fixture's widget node.
    static int testNode(lua_State* L)
    {
        engine2d::pushHandle(L, current()->node, "gui.WidgetNode");
        return 1;
    }

    // run_frame(): one frame of the node, drawn on a cleared surface, and the end of the
    // frame's autorelease pool.
    static int runFrame(lua_State*)
    {
        gui_test::drainPool();
        current()->node->tick(1.0f / 60.0f);
        clearSurface();
        current()->node->visit();
        return 0;
    }

    // touch(phase, x, y): phase "began", "moved", "ended" or "cancelled".
    static int touchAt(lua_State* L)
    {
        const std::string phase = luaL_checkstring(L, 1);
        const int code = phase == "began"   ? engine2d::kSGTouchBegan
                         : phase == "moved" ? engine2d::kSGTouchMoved
                         : phase == "ended" ? engine2d::kSGTouchEnded
                                            : engine2d::kSGTouchCancelled;
        lua_pushboolean(L, current()->touch(code, static_cast<float>(luaL_checknumber(L, 2)),
                                            static_cast<float>(luaL_checknumber(L, 3))));
        return 1;
    }

    // pixel(x, y): r, g, b, a of the surface at UI coordinates (y down).
    static int pixelAt(lua_State* L)
    {
        GuiLuaTest* test = current();
        const int x = static_cast<int>(luaL_checkinteger(L, 1));
        const int y = static_cast<int>(luaL_checkinteger(L, 2));
        const engine2d_test::Rgba8 color =
            test->readPixel(x, test->surface().getPixelHeight() - 1 - y);
        lua_pushinteger(L, color.r);
        lua_pushinteger(L, color.g);
        lua_pushinteger(L, color.b);
        lua_pushinteger(L, color.a);
        return 4;
    }

    // image_color(image): the image's r, g, b, a.
    static int imageColor(lua_State* L)
    {
        auto* image = engine2d::ScriptArgs(L, "image_color").handle<gui::IImage>(1, "gui.Image");
        const gui::Color& color = image->getColor();
        lua_pushinteger(L, color.r);
        lua_pushinteger(L, color.g);
        lua_pushinteger(L, color.b);
        lua_pushinteger(L, color.a);
        return 4;
    }

    // matrix_values(m): the 16 floats of a matrix, in storage order.
    static int matrixValues(lua_State* L)
    {
        const auto* m = static_cast<const float*>(lua_touserdata(L, 1));
        for (int i = 0; i < 16; ++i)
        {
            lua_pushnumber(L, m[i]);
        }
        return 16;
    }

    TempFolder scratch;
    engine2d::SGLuaEngine* engine = nullptr;
    engine2d::SGLuaStack* stack = nullptr;
    lua_State* L = nullptr;
};

TEST_F(GuiLuaTest, ModuleHandlesAndValues)
{
    expectGuiScriptPasses("gui_module_test.lua");
}

TEST_F(GuiLuaTest, WidgetsAndEvents)
{
    expectGuiScriptPasses("gui_widgets_test.lua");
}

TEST_F(GuiLuaTest, PagesAndTabs)
{
    expectGuiScriptPasses("gui_pages_test.lua");
}

TEST_F(GuiLuaTest, RichTilesAndLists)
{
    expectGuiScriptPasses("gui_rich_cells_test.lua");
}

TEST_F(GuiLuaTest, RichText)
{
    expectGuiScriptPasses("gui_richtext_test.lua");
}

TEST_F(GuiLuaTest, BadCallsNameTheirFunction)
{
    expectGuiScriptPasses("gui_bad_calls_test.lua");
}

} // namespace
