#pragma once

#include "core/log/DebugLogSink.h"
#include "core/platform/SGFileUtils.h"
#include "core/script/SGScriptEngineHolder.h"
#include "effects/data/CEffectDataCache.h"
#include "effects/lua/qengine_lua.h"
#include "effects/picani/CPicAniCache.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/tolua_fix.h"
#include "support/TempFolder.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace effects_test
{

// Effects played by a real director into the headless surface (frames of 1/60 s stepped by
// hand), with files read from a fresh folder and the real script engine, whose state has the
// qengine module and the global run_frames(n). Each test starts and ends with empty effect and
// picture-animation caches.
class EffectTest : public engine2d_test::SpriteSceneTest
{
protected:
    void SetUp() override
    {
        resetGlobals();
        SpriteSceneTest::SetUp();
        engine2d::SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
        engine = engine2d::SGLuaEngine::sharedEngine();
        ASSERT_NE(engine, nullptr);
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
        stack = engine->getLuaStack();
        L = stack->getLuaState();
        qkfx::registerQengineModule(L);
        current() = this;
        lua_register(L, "run_frames", runFrames);
        drawFrame(); // the scene enters
    }

    void TearDown() override
    {
        qkfx::CEffectDataCache::purgeForTests();
        qkfx::CPicAniCache::purgeForTests();
        SpriteSceneTest::TearDown();
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        current() = nullptr;
        resetGlobals();
    }

    static void resetGlobals()
    {
        qkfx::CEffectDataCache::purgeForTests();
        qkfx::CPicAniCache::purgeForTests();
        engine2d::SGFileUtils::purgeFileUtils();
        engine2d::DebugLogSink::getInstance()->reset();
        toluafix_reset_for_tests();
    }

    void writeFile(const std::string& name, const std::string& text)
    {
        folder.write(name, toBytes(text));
    }

    // Writes a picture-animation file of count solid pictures (each a width × height image of
    // one colour) and their images.
    void writePictureAnimation(const std::string& name, int count, int width, int height,
                               engine2d::sgColor4B colour)
    {
        std::string xml = "<anim pic_count=\"" + std::to_string(count) + "\">";
        for (int i = 0; i < count; ++i)
        {
            const std::string image = "pic" + std::to_string(i) + ".png";
            writeImage(image, width, height, colour);
            xml += "<pic file=\"" + image + "\" width=\"" + std::to_string(width) + "\" height=\"" +
                   std::to_string(height) + "\"/>";
        }
        writeFile(name, xml + "</anim>");
    }

    void writeImage(const std::string& name, int width, int height, engine2d::sgColor4B colour);

    void runFramesFor(float seconds)
    {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i)
        {
            drawFrame();
        }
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

    TempFolder folder;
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
