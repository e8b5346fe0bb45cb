#pragma once

#include "app/video/lua/intro_video_lua.h"
#include "core/base/SGScriptEngineHolder.h"
#include "effects/lua/qengine_lua.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/tolua_fix.h"

#include "effect_scene_fixture.h"

#include <lua.hpp>

#include <string>

namespace effects_test
{

// The effect scene with the real script engine, whose state has the qengine module (with the
// intro video functions, as the program opens them) and the global run_frames(n).
class EffectTest : public EffectSceneTest
{
protected:
    void SetUp() override
    {
        toluafix_reset_for_tests();
        EffectSceneTest::SetUp();
        engine = engine2d::SGLuaEngine::sharedEngine();
        ASSERT_NE(engine, nullptr);
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
        stack = engine->getLuaStack();
        L = stack->getLuaState();
        qkfx::registerQengineModule(L);
        app::registerIntroVideoFunctions(L);
        current() = this;
        lua_register(L, "run_frames", runFrames);
        drawFrame(); // the scene enters
    }

    void TearDown() override
    {
        EffectSceneTest::TearDown();
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        current() = nullptr;
        toluafix_reset_for_tests();
    }

    // Runs Lua source; a failure is reported with its message.
    testing::AssertionResult run(const std::string& source)
    {
        if (luaL_dostring(L, source.c_str()) != 0)
        {
            std::string message = lua_tostring(L, -1);
            lua_pop(L, 1);
            return testing::AssertionFailure() << message;
        }
        return testing::AssertionSuccess();
    }

    // The value of a Lua expression as text.
    std::string eval(const std::string& expression)
    {
        lua_settop(L, 0);
        if (luaL_dostring(L, ("return tostring(" + expression + ")").c_str()) != 0)
        {
            return std::string("error: ") + lua_tostring(L, -1);
        }
        std::string text = lua_tostring(L, -1);
        lua_settop(L, 0);
        return text;
    }

    engine2d::SGLuaEngine* engine = nullptr;
    engine2d::SGLuaStack* stack = nullptr;
    lua_State* L = nullptr;

private:
    static EffectTest*& current()
    {
        static EffectTest* test = nullptr;
        return test;
    }

    static int runFrames(lua_State* L)
    {
        const lua_Integer count = luaL_optinteger(L, 1, 1);
        for (lua_Integer i = 0; i < count; ++i)
        {
            current()->drawFrame();
        }
        return 0;
    }
};

} // namespace effects_test
