/*
 * Tests the Lua side of the bridge. A chunk calls SGLuaObjcBridge.callStaticMethod, which builds a
 * selector, looks it up in the shared registry and runs the test class's native method; back come
 * a success flag and either the result or a negative code. Most cases run through call(), which
 * turns both results into one text and keeps what was logged to standard output. The last test
 * runs a whole script in the real host instead.
 */
#include "scripting/lua/bridge/objc_bridge_lua.h"

#include "scripting/lua/SGLuaStack.h"

#include "lib/engine2d/scripting/lua/bridge/bridge_test_class.h"
#include "support/TempFolder.h"
#include "support/lua/LuaScriptRunner.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace engine2d_test
{

namespace
{

// A Lua state with the bridge open and the test class registered.
class ObjcBridgeTest : public BridgeTestBase
{
protected:
    // The base class empties the registry, so the test class can only be registered after it.
    void SetUp() override
    {
        BridgeTestBase::SetUp();
        registerBridgeTestClass();
        L = luaL_newstate();
        luaL_openlibs(L);
        engine2d::registerObjcBridge(L);
    }

    void TearDown() override
    {
        // The state is closed first, while the function ids it may still hold are valid; the base
        // class then resets them.
        lua_close(L);
        BridgeTestBase::TearDown();
    }

    // Runs the chunk, which returns the bridge's two results, as "true 7" or "false -1", and
    // keeps what the bridge logged.
    std::string call(const std::string& chunk)
    {
        testing::internal::CaptureStdout();
        // With "return" in front, the chunk's values all stay on the stack. Errors are caught too:
        // the status is then not 0 and the message lies on top.
        const int status = luaL_dostring(L, ("return " + chunk).c_str());
        logged = testing::internal::GetCapturedStdout();
        if (status != 0)
        {
            std::string message = lua_tostring(L, -1);
            lua_settop(L, 0);
            return "error: " + message;
        }
        std::string text;
        // Goes through Lua's own tostring, as lua_tostring gives null for nil and booleans. Each
        // round pops what it pushed, so lua_gettop keeps giving the number of results.
        for (int i = 1; i <= lua_gettop(L); ++i)
        {
            lua_getglobal(L, "tostring");
            lua_pushvalue(L, i);
            lua_call(L, 1, 1);
            text += (i > 1 ? " " : "") + std::string(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        // The stack must be empty again, because the next call counts its results from index 1.
        lua_settop(L, 0);
        return text;
    }

    lua_State* L = nullptr;
    std::string logged;
};

// The codes as the cases show them: -1 for a malformed call or a wrong number of values, -2 for an
// unknown class, -3 for a method name that is not usable text, -4 for an error or exception during
// conversion or the method, and -5 for an unknown method.
TEST_F(ObjcBridgeTest, ResultCodes)
{
    struct Case
    {
        const char* name;
        // Backslashes are doubled so that Lua rather than C++ reads escapes such as \255 and \0.
        const char* chunk;
        const char* results;
        const char* logLine; // "" when nothing is logged
    };
    // A table as third argument adds a colon to the name: 'describe' with {1} looks up
    // "describe:", while 'describe:' becomes "describe::", which is not registered. The values
    // must then match the colons, so {} is one short and {1, 2} one over. Array keys must run from
    // 1 to the number of entries: {[1] = 1, [3] = 3} has two, so key 3 is refused. The number 12
    // is accepted as a class name, since Lua turns numbers into text, and fails only at the
    // lookup. A double result still counts as success, but arrives as nil with a log line.
    const Case cases[] = {
        {"void method", "C('BridgeTest', 'ping', nil)", "true nil", ""},
        {"two arguments", "C('BridgeTest', 'ping')", "false -1", ""},
        {"four arguments", "C('BridgeTest', 'ping', nil, nil)", "false -1", ""},
        {"class name not text", "C({}, 'ping', nil)", "false -1", ""},
        {"method name not text", "C('BridgeTest', true, nil)", "false -1", ""},
        {"empty method name", "C('BridgeTest', '', nil)", "false -1", ""},
        {"unknown class", "C('Missing', 'ping', nil)", "false -2", ""},
        {"number as class name", "C(12, 'ping', nil)", "false -2", ""},
        {"class names are exact", "C('bridgetest', 'ping', nil)", "false -2", ""},
        {"method name not UTF-8", "C('BridgeTest', 'p\\255ng', nil)", "false -3", ""},
        {"method name with a zero byte", "C('BridgeTest', 'ping\\0x', nil)", "false -3", ""},
        {"unknown method", "C('BridgeTest', 'pong', nil)", "false -5", ""},
        {"a table appends a colon", "C('BridgeTest', 'ping', {})", "false -5", ""},
        {"no table, no colon", "C('BridgeTest', 'describe', 5)", "false -5", ""},
        {"trailing colon doubles", "C('BridgeTest', 'describe:', {1})", "false -5", ""},
        {"empty array", "C('BridgeTest', 'describe', {})", "false -1",
         "Arguments are too much in describe~"},
        {"fewer values than parts", "C('BridgeTest', 'describe:and', {1})", "false -1",
         "Arguments are too much in describe:and~"},
        {"more values than parts", "C('BridgeTest', 'describe', {1, 2})", "false -1",
         "Arguments are too less in describe~"},
        {"thrown exception", "C('BridgeTest', 'result', {'throw'})", "false -4",
         "EXCEPTION THROW: boom"},
        {"reported error", "C('BridgeTest', 'result', {'error'})", "false -4",
         "EXCEPTION THROW: refused"},
        {"userdata argument", "C('BridgeTest', 'describe', {io.stdout})", "false -4",
         "EXCEPTION THROW: arguments: a value of type userdata has no object form"},
        {"userdata in a dictionary", "C('BridgeTest', 'describe', {x = coroutine.create(print)})",
         "false -4", "EXCEPTION THROW: arguments: a value of type thread has no object form"},
        {"gap in the array keys", "C('BridgeTest', 'describe', {[1] = 1, [3] = 3})", "false -4",
         "EXCEPTION THROW: arguments: array key 3 is not a whole number from 1 to 2"},
        {"array key 0", "C('BridgeTest', 'describe', {[0] = 1})", "false -4",
         "EXCEPTION THROW: arguments: array key 0 is not a whole number from 1 to 1"},
        {"fractional array key", "C('BridgeTest', 'describe', {[1.5] = 1})", "false -4",
         "EXCEPTION THROW: arguments: array key 1.5 is not a whole number from 1 to 1"},
        {"boolean key", "C('BridgeTest', 'describe', {[true] = 1, x = 2})", "false -4",
         "EXCEPTION THROW: arguments: a dictionary key of type boolean has no text"},
        {"string value not UTF-8", "C('BridgeTest', 'describe', {'\\255'})", "false -4",
         "EXCEPTION THROW: arguments: a string value is not UTF-8 text"},
        {"table holding itself",
         "(function() local t = {} t[1] = t "
         "return C('BridgeTest', 'describe', t) end)()",
         "false -4", "EXCEPTION THROW: arguments: tables nest deeper than 100 levels"},
        {"result nested too deep", "C('BridgeTest', 'result', {'deep'})", "false -4",
         "EXCEPTION THROW: result: containers nest deeper than 100 levels"},
        {"double result", "C('BridgeTest', 'result', {'double'})", "true nil",
         "not support return type = d"},
        {"stack left by the method", "C('BridgeTest', 'leaveStack', nil)", "true 7", ""},
        {"class removed while it runs", "C('BridgeTest', 'unregisterSelf', nil)", "true 1", ""},
    };
    // The global C keeps the chunks in the table short.
    ASSERT_EQ(luaL_dostring(L, "C = SGLuaObjcBridge.callStaticMethod"), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Again for each case, as the last one removes the class.
        registerBridgeTestClass();
        EXPECT_EQ(call(c.chunk), c.results);
        if (*c.logLine == '\0')
        {
            EXPECT_EQ(logged, "");
        }
        else
        {
            // The whole output is compared, so a second log line would fail the case as well.
            EXPECT_EQ(logged, std::string("Engine2d: ") + c.logLine + "\n");
        }
    }
    // Nothing registers the class after the last case, so its removal is visible here.
    EXPECT_EQ(call("C('BridgeTest', 'ping', nil)"), "false -2") << "the class removed itself";
}

TEST_F(ObjcBridgeTest, InstallsOneGlobalTableWithOneFunction)
{
    // Opening the bridge must not leave values on the stack, or call() would count them as
    // results.
    EXPECT_EQ(lua_gettop(L), 0);
    // The inner next gives the table's first key, and the outer one asks for the key after it; nil
    // proves that there is only one.
    EXPECT_EQ(call("type(SGLuaObjcBridge.callStaticMethod), next(SGLuaObjcBridge, "
                   "next(SGLuaObjcBridge))"),
              "function nil");
}

// Functions reach the native side as integer ids, and passing the same function twice gives the
// same id. The value 1 depends on the reset in the base class's SetUp.
TEST_F(ObjcBridgeTest, FirstFunctionIdIsOne)
{
    EXPECT_EQ(call("SGLuaObjcBridge.callStaticMethod('BridgeTest', 'describe:and', "
                   "{print, print})"),
              "true int:1 int:1");
}

TEST_F(ObjcBridgeTest, Script)
{
    TempFolder scratch;
    // The real host opens the bridge with its other modules.
    LuaScriptRunner(engine2d::SGLuaStack::create())
        .expectScriptPasses(ENGINE2D_LUA_TEST_DIR "/bridge/bridge_test.lua", scratch.getPath());
}

} // namespace

} // namespace engine2d_test
