#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/file_utils/CQHelperFunc.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/DebugLogSink.h"
#include "core/platform/linux/SGFileUtilsLinux.h"
#include "package/pak_mount.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/lua_print.h"
#include "scripting/lua/tolua_fix.h"
#include "support/TempFolder.h"
#include "support/lua/LuaScriptRunner.h"
#include "support/lua/lua_eval.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <tolua++.h>

#include <string>

namespace engine2d_test
{

// The real script host over a scratch bundle folder: shared file utilities rooted at the
// folder (writable folder "writable/" inside it, paks read with the pak library), the Lua engine held by the script-engine
// holder with the Engine2d module open, and a usertype "SGTestProbe" (an SGObject whose getTag
// gives the object's unique id) for objects the module has no class for. Every process-wide
// piece starts and ends clean.
class LuaHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        resetGlobals();
        engine2d::SGFileUtils::setPakOpener(&pak::openMountedPak);
        auto* fileUtils =
            static_cast<engine2d::SGFileUtilsLinux*>(engine2d::SGFileUtils::sharedFileUtils());
        fileUtils->setBundlePath(bundle.getPath().c_str());
        fileUtils->setWritablePath(bundle.file("writable/").c_str());
        engine = engine2d::SGLuaEngine::sharedEngine();
        ASSERT_NE(engine, nullptr);
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
        stack = engine->getLuaStack();
        L = stack->getLuaState();
        registerTestUsertypes(L);
        run(kDescribeScript);
    }

    void TearDown() override
    {
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        engine2d::SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        resetGlobals();
    }

    static void resetGlobals()
    {
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        engine2d::SGFileUtils::purgeFileUtils();
        engine2d::DebugLogSink::getInstance()->reset();
        engine2d::setScriptClock(nullptr);
        toluafix_reset_for_tests();
    }

    // describe(value): a value as text, tables as {key=value,...} sorted, number keys in
    // brackets so they stand apart from string keys.
    static constexpr const char* kDescribeScript =
        "function describe(value)\n"
        "    if type(value) ~= 'table' then return tostring(value) end\n"
        "    local parts = {}\n"
        "    for key, item in pairs(value) do\n"
        "        local name = type(key) == 'string' and key or '[' .. tostring(key) .. ']'\n"
        "        parts[#parts + 1] = name .. '=' .. describe(item)\n"
        "    end\n"
        "    table.sort(parts)\n"
        "    return '{' .. table.concat(parts, ',') .. '}'\n"
        "end\n";

    static int getTag(lua_State* L)
    {
        auto* self = static_cast<engine2d::SGObject*>(tolua_tousertype(L, 1, nullptr));
        if (self == nullptr)
        {
            return luaL_error(L, "invalid 'self' in function 'getTag'");
        }
        lua_pushinteger(L, static_cast<lua_Integer>(self->getUniqueId()));
        return 1;
    }

    static void registerTestUsertypes(lua_State* L)
    {
        tolua_usertype(L, "SGTestProbe");
        tolua_module(L, nullptr, 0);
        tolua_beginmodule(L, nullptr);
        tolua_cclass(L, "SGTestProbe", "SGTestProbe", "SGObject", nullptr);
        tolua_beginmodule(L, "SGTestProbe");
        tolua_function(L, "getTag", getTag);
        tolua_endmodule(L);
        tolua_endmodule(L);
    }

    // Runs Lua source through the real stack; a load or run error fails the test.
    void run(const std::string& code)
    {
        ASSERT_EQ(luaL_loadbuffer(L, code.data(), code.size(), "=test"), 0) << lua_tostring(L, -1);
        ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
    }

    // Runs a <topic>_test.lua script in this host, the bundle folder as its TEST_TEMP_DIR.
    void expectScriptPasses(const std::string& scriptPath)
    {
        LuaScriptRunner(stack).expectScriptPasses(scriptPath, bundle.getPath());
    }

    // The value of a Lua expression as text (tostring), evaluated protected.
    std::string eval(const std::string& expression)
    {
        return evalLua(L, expression);
    }

    // Stores the function a Lua expression gives and returns its handler id.
    int storeFunction(const std::string& expression)
    {
        const std::string code = "return " + expression;
        EXPECT_EQ(luaL_loadbuffer(L, code.data(), code.size(), "=handler"), 0);
        EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0) << lua_tostring(L, -1);
        const int handler = toluafix_store_function(L, -1, 0);
        lua_pop(L, 1);
        return handler;
    }

    // The lines handlers appended to the Lua global "calls", joined by " | ", then forgotten.
    std::string takeCalls()
    {
        const std::string calls = eval("table.concat(calls, ' | ')");
        run("calls = {}");
        return calls;
    }

    TempFolder bundle;
    engine2d::SGLuaEngine* engine = nullptr;
    engine2d::SGLuaStack* stack = nullptr;
    lua_State* L = nullptr;
};

} // namespace engine2d_test
