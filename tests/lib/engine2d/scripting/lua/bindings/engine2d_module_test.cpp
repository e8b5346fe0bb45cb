// Runs the Engine2d module's scripts in the real script host, with a shared director on a
// view without GL (480 × 320 points) so layers and scenes can be made and frames stepped.
#include "../LuaHostTest.h"
#include "../LuaScriptRunner.h"

#include "core/actions/SGAnimate.h"
#include "core/base/TypeInfo.h"
#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "core/platform/SGUserDefault.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "core/textures/SGTextureCache.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <typeinfo>

namespace
{

using engine2d::SGConfiguration;
using engine2d::SGDirector;

// Each test runs one script against a fresh director. Scripts step time through the global tick,
// which moves the fake clock and runs a frame, so nothing depends on real time. The clock is
// handed out by address, to the director and to Lua, and as a member it outlives TearDown, where
// the last frame still runs.
class Engine2dModuleScripts : public engine2d_test::LuaHostTest
{
protected:
    void SetUp() override
    {
        LuaHostTest::SetUp();
        // The configuration is purged before the director is first asked for, so values read in an
        // earlier test do not reach this one.
        SGConfiguration::purgeConfiguration();
        SGDirector* director = SGDirector::sharedDirector();
        director->setClock(&clock);
        director->attachGLView(new engine2d::test::FakeGLView(viewLog, 480.0f, 320.0f));
        // A Lua C function is a plain function pointer and cannot capture the fixture, so the
        // clock travels as the closure's upvalue.
        lua_pushlightuserdata(L, &clock);
        lua_pushcclosure(L, tick, 1);
        lua_setglobal(L, "tick");
    }

    void TearDown() override
    {
        if (SGDirector::currentDirector() != nullptr)
        {
            // One more frame follows end(), so that shutdown work left to the next frame is done
            // before the configuration and the base class are torn down.
            SGDirector::currentDirector()->end();
            SGDirector::currentDirector()->frameTick();
        }
        SGConfiguration::purgeConfiguration();
        LuaHostTest::TearDown();
    }

    // tick(seconds): one director frame that many seconds after the last.
    static int tick(lua_State* L)
    {
        auto* clock =
            static_cast<engine2d::test::FakeDirectorClock*>(lua_touserdata(L, lua_upvalueindex(1)));
        // The argument is checked first: a value that is not a number raises a Lua error before
        // the clock moves or a frame runs. The clock must advance before the tick, or the frame
        // would see no time passing.
        clock->advance(luaL_checknumber(L, 1));
        SGDirector::currentDirector()->frameTick();
        return 0;
    }

    // The runner returns one text per failure and an empty list when the script passes. Each text
    // becomes a non-fatal failure of its own, so one run reports them all.
    void expectScriptPasses(const std::string& fileName)
    {
        engine2d_test::LuaScriptRunner runner(stack);
        for (const std::string& failure : runner.runScript("bindings/" + fileName, bundle.path()))
        {
            ADD_FAILURE() << fileName << ": " << failure;
        }
    }

    engine2d::test::ViewLog viewLog;
    engine2d::test::FakeDirectorClock clock;
};

TEST_F(Engine2dModuleScripts, Module)
{
    expectScriptPasses("engine2d_module_test.lua");
}

TEST_F(Engine2dModuleScripts, Objects)
{
    expectScriptPasses("engine2d_objects_test.lua");
}

TEST_F(Engine2dModuleScripts, UserDefault)
{
    // The folders the script works in must exist before it starts, and the cache path has to point
    // into the bundle folder so that nothing is written outside it.
    std::filesystem::create_directories(bundle.path() + "/writable");
    std::filesystem::create_directories(bundle.path() + "/cache");
    engine2d::SGFileUtils::sharedFileUtils()->setCachePath((bundle.path() + "/cache/").c_str());
    expectScriptPasses("engine2d_user_default_test.lua");
    // The shared user default is a singleton; without the purge the next test would get this
    // test's instance and values.
    engine2d::SGUserDefault::purgeSharedUserDefault();
}

// Needs the same folders, cache path and closing purge as the user default test.
TEST_F(Engine2dModuleScripts, AssetsManager)
{
    std::filesystem::create_directories(bundle.path() + "/writable");
    std::filesystem::create_directories(bundle.path() + "/cache");
    engine2d::SGFileUtils::sharedFileUtils()->setCachePath((bundle.path() + "/cache/").c_str());
    expectScriptPasses("engine2d_assets_manager_test.lua");
    engine2d::SGUserDefault::purgeSharedUserDefault();
}

// Engine objects are pushed under the Lua type recorded for their dynamic class, so every class
// whose engine side exists must be recorded.
TEST_F(Engine2dModuleScripts, RecordsTheSpriteAndAnimationClasses)
{
    struct Case
    {
        // A reference, as std::type_info cannot be copied; the objects that typeid yields live
        // until the program ends.
        const std::type_info& type;
        const char* name;
    };
    const Case cases[] = {
        {typeid(engine2d::SGSpriteFrame), "SGSpriteFrame"},
        {typeid(engine2d::SGSpriteFrameCache), "SGSpriteFrameCache"},
        {typeid(engine2d::SGSprite), "SGSprite"},
        {typeid(engine2d::SGSpriteBatchNode), "SGSpriteBatchNode"},
        {typeid(engine2d::SGAnimationFrame), "SGAnimationFrame"},
        {typeid(engine2d::SGAnimation), "SGAnimation"},
        {typeid(engine2d::SGAnimationCache), "SGAnimationCache"},
        {typeid(engine2d::SGAnimate), "SGAnimate"},
        {typeid(engine2d::SGTextureCache), "SGTextureCache"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const char* recorded = toluafix_find_type_name(engine2d::hashTypeInfoName(c.type));
        // A class without a record ends the test here, while a wrong name only adds a failure and
        // lets the loop go on.
        ASSERT_NE(recorded, nullptr);
        EXPECT_STREQ(recorded, c.name);
    }
}

} // namespace
