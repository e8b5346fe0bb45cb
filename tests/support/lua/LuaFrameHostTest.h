#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director_services/DirectorServices.h"
#include "core/scheduler/SGScheduler.h"
#include "support/lua/LuaHostTest.h"
#include "support/lua/LuaScriptRunner.h"

#include <chrono>
#include <string>
#include <thread>

namespace engine2d_test
{

// The real script host with a running frame loop: a scheduler installed as the director's,
// and the script globals run_frames(n) and wait_until(predicate [, milliseconds]), which run
// frames (a millisecond of real time apart) until the predicate holds or the time is up
// (5000 ms by default) and return whether it held. For scripts whose services deliver once per
// frame from worker threads.
class LuaFrameHostTest : public LuaHostTest, public engine2d::DirectorServices
{
protected:
    void SetUp() override
    {
        LuaHostTest::SetUp();
        scheduler = new engine2d::SGScheduler();
        engine2d::DirectorServices::install(this);
        current() = this;
        lua_register(L, "run_frames", runFrames);
        lua_register(L, "wait_until", waitUntil);
    }

    void TearDown() override
    {
        scheduler->unscheduleAll();
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        engine2d::DirectorServices::install(nullptr);
        current() = nullptr;
        scheduler->release();
        LuaHostTest::TearDown();
    }

    engine2d::SGScheduler* getScheduler() override
    {
        return scheduler;
    }

    engine2d::SGActionManager* getActionManager() override
    {
        return nullptr;
    }

    engine2d::SGSize getWinSize() override
    {
        return engine2d::SGSize(480.0f, 320.0f);
    }

    void runFrame()
    {
        scheduler->update(1.0f / 60.0f);
        engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Runs the script in the folder and reports its failed cases.
    void expectScriptPasses(const std::string& folder, const std::string& fileName)
    {
        LuaScriptRunner(stack).expectScriptPasses(folder + "/" + fileName, bundle.getPath());
    }

    engine2d::SGScheduler* scheduler = nullptr;

private:
    static LuaFrameHostTest*& current()
    {
        static LuaFrameHostTest* test = nullptr;
        return test;
    }

    static int runFrames(lua_State* L)
    {
        const lua_Integer count = luaL_optinteger(L, 1, 1);
        for (lua_Integer i = 0; i < count; ++i)
        {
            current()->runFrame();
        }
        return 0;
    }

    static int waitUntil(lua_State* L)
    {
        luaL_checktype(L, 1, LUA_TFUNCTION);
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(luaL_optinteger(L, 2, 5000));
        // Listeners called during a frame clear the stack, this call's arguments included.
        lua_pushvalue(L, 1);
        const int predicate = luaL_ref(L, LUA_REGISTRYINDEX);
        bool isMet = false;
        for (;;)
        {
            lua_rawgeti(L, LUA_REGISTRYINDEX, predicate);
            lua_call(L, 0, 1);
            isMet = lua_toboolean(L, -1) != 0;
            lua_pop(L, 1);
            if (isMet || std::chrono::steady_clock::now() > deadline)
            {
                break;
            }
            current()->runFrame();
        }
        luaL_unref(L, LUA_REGISTRYINDEX, predicate);
        lua_pushboolean(L, isMet);
        return 1;
    }
};

} // namespace engine2d_test
