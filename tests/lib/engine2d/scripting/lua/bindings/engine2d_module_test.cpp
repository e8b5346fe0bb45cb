// Runs the Engine2d module's scripts in the real script host, with a shared director on a
// view without GL (480 × 320 points) so layers and scenes can be made and frames stepped.
#include "../LuaHostTest.h"
#include "../LuaScriptRunner.h"

#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

namespace
{

using engine2d::SGConfiguration;
using engine2d::SGDirector;

class Engine2dModuleScripts : public engine2d_test::LuaHostTest
{
protected:
    void SetUp() override
    {
        LuaHostTest::SetUp();
        SGConfiguration::purgeConfiguration();
        SGDirector* director = SGDirector::sharedDirector();
        director->setClock(&clock);
        director->attachGLView(new engine2d::test::FakeGLView(viewLog, 480.0f, 320.0f));
        lua_pushlightuserdata(L, &clock);
        lua_pushcclosure(L, tick, 1);
        lua_setglobal(L, "tick");
    }

    void TearDown() override
    {
        if (SGDirector::currentDirector() != nullptr)
        {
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
        clock->advance(luaL_checknumber(L, 1));
        SGDirector::currentDirector()->frameTick();
        return 0;
    }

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

} // namespace
