// A script builds a scene of nodes and colour layers; the director draws it headless into
// the GL test surface (128 × 128, 2D projection) and the script reads pixels back.
#include "../LuaScriptRunner.h"
#include "../ScratchFolder.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "core/math/matrix_stacks.h"
#include "core/script/SGScriptEngineHolder.h"
#include "core/shaders/gl_state_cache.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/tolua_fix.h"
#include "support/DirectorTest.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace
{

using namespace engine2d;

// The GL test surface as the director's view; presenting is left out so frames stay readable.
class SurfaceView : public SGEGLViewProtocol
{
public:
    // Takes the frame size from the surface's pixels, so the director works with the same area
    // that readPixel can reach.
    explicit SurfaceView(const GLSurface& surface)
    {
        setFrameSize(static_cast<float>(surface.getPixelWidth()),
                     static_cast<float>(surface.getPixelHeight()));
    }

    void endView() override
    {
    }

    // Ready from the start, as the view is built only after GLTest::SetUp has provided the
    // surface.
    bool isOpenGLReady() override
    {
        return true;
    }

    void swapBuffers() override
    {
    }

    void setIMEKeyboardState(bool isOpen) override
    {
    }
};

// Connects the director, the Lua engine and the GL surface for one test. The script calls the
// globals drawFrame and readPixel, and both find their way back to this object through a pointer
// kept as their upvalue.
class Engine2dSceneTest : public engine2d_test::GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // The state cache may still describe an earlier test's GL state; believing it would skip
        // calls that this surface needs.
        glStateInvalidate();
        // The shared objects are cleared before the director and the engine are asked for, so both
        // start without pools, settings or type records from another test.
        SGAutoreleasePoolManager::purgeSharedManager();
        SGConfiguration::purgeConfiguration();
        toluafix_reset_for_tests();
        director = SGDirector::sharedDirector();
        director->setClock(&clock);
        director->attachGLView(new SurfaceView(surface()));
        engine = SGLuaEngine::sharedEngine();
        // Without an engine SetUp stops here, before the pointer is used; TearDown still runs and
        // does not touch the engine.
        ASSERT_NE(engine, nullptr);
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
        lua_State* L = engine->getLuaStack()->getLuaState();
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, drawFrame, 1);
        lua_setglobal(L, "drawFrame");
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, readPixelForScript, 1);
        lua_setglobal(L, "readPixel");
    }

    void TearDown() override
    {
        if (SGDirector::currentDirector() != nullptr)
        {
            // The director gets its last frame while the view, the clock and the GL surface still
            // exist, so GLTest::TearDown has to come last.
            director->end();
            director->frameTick();
        }
        SGAutoreleasePoolManager::purgeSharedManager();
        // Cleared only after the director and the pools are gone, so that objects released by them
        // can still find the script engine.
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        SGConfiguration::purgeConfiguration();
        toluafix_reset_for_tests();
        matrixStackFreeAll();
        GLTest::TearDown();
    }

    // Works only inside the closures made in SetUp, whose first upvalue is the fixture.
    static Engine2dSceneTest* fixture(lua_State* L)
    {
        return static_cast<Engine2dSceneTest*>(lua_touserdata(L, lua_upvalueindex(1)));
    }

    // drawFrame(): one director frame, a sixtieth of a second after the last.
    static int drawFrame(lua_State* L)
    {
        Engine2dSceneTest* self = fixture(L);
        // The fixed step makes each frame advance by the same time, however long the test really
        // takes.
        self->clock.advance(1.0 / 60.0);
        self->director->frameTick();
        return 0;
    }

    // readPixel(x, y) -> r, g, b, a of the drawn frame, origin bottom left.
    static int readPixelForScript(lua_State* L)
    {
        const engine2d_test::Rgba8 pixel = fixture(L)->readPixel(
            static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)));
        // The order of the pushes is the order of the script's results, and the returned 4 tells
        // Lua how many values from the top of the stack to hand back.
        for (int channel : {pixel.r, pixel.g, pixel.b, pixel.a})
        {
            lua_pushinteger(L, channel);
        }
        return 4;
    }

    engine2d::test::FakeDirectorClock clock;
    SGDirector* director = nullptr;
    SGLuaEngine* engine = nullptr;
    // Passed to the runner as the script's folder, and removed with the fixture after TearDown.
    engine2d_test::ScratchFolder scratch;
};

TEST_F(Engine2dSceneTest, ScriptBuiltSceneDrawsThroughTheDirector)
{
    engine2d_test::LuaScriptRunner runner(engine->getLuaStack());
    // An empty list means that the script passed; otherwise each entry is reported separately and
    // the loop goes on.
    for (const std::string& failure :
         runner.runScript("bindings/engine2d_scene_test.lua", scratch.path()))
    {
        ADD_FAILURE() << failure;
    }
}

} // namespace
