/*
 * Covers the Lua stack wrapper from set-up to failure: the modules it opens, the loaders and print
 * it installs, calls into scripts and the conversion of their results, chunks from files, zip
 * archives and encrypted data, and native exceptions turned into Lua errors. Most tests run on the
 * fixture's stack and compare Lua expressions as text through eval(); the module tests build
 * stacks of their own. The module list, the script clock and the record of files already reported
 * are shared by the whole process, so those tests must restore them or use names of their own.
 * Many tests end with a check of the stack height, because values left behind would shift the next
 * caller's.
 */
#include "support/lua/LuaHostTest.h"

#include "bindings/engine2d/engine2d_module.h"
#include "core/base/SGArray.h"
#include "core/base/SGBool.h"
#include "core/base/SGDouble.h"
#include "core/base/SGString.h"
#include "core/node/SGNode.h"
#include "core/platform/SGTime.h"
#include "core/support/framed_xxtea.h"
#include "launch/script_modules.h"
#include "lib/engine2d/core/archives/zip_fixture.h"
#include "scripting/lua/kit/run_guarded.h"
#include "scripting/lua/kit/script_functions.h"
#include "scripting/lua/lua_module_searcher.h"
#include "scripting/lua/native_call_guard.h"
#include "support/LogLines.h"
#include "support/zip_writers.h"

#include <gtest/gtest.h>
#include <tolua++.h>

#include <algorithm>

#include <climits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using engine2d::SGLuaValue;
using engine2d_test::LuaHostTest;

using LuaStackTest = LuaHostTest;

std::vector<std::string> moduleNames(const std::vector<engine2d::ScriptModule>& modules)
{
    std::vector<std::string> names;
    for (const engine2d::ScriptModule& module : modules)
    {
        names.push_back(module.name);
    }
    return names;
}

TEST_F(LuaStackTest, SetsTheStateUpInOrder)
{
    // The list is compared in full and in order: a module that adds to another module's class
    // needs that class to be registered before it.
    EXPECT_EQ(moduleNames(engine2d::getScriptModules()),
              (std::vector<std::string>{"Engine2d", "StageBuilder", "Studio",
                                        "table view and scroll view", "shared settings",
                                        "Studio and UI listeners", "StageBuilder functions",
                                        "native bridge", "heap snapshot", "physics",
                                        "engine extras", "file data helper", "WebSocket",
                                        "Lua extensions"}));

    // The searcher comes right after the preload searcher, before Lua's own three.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    // Lua 5.1 starts with four loaders, so five means that exactly one was added.
    EXPECT_EQ(lua_objlen(L, -1), 5u);
    lua_rawgeti(L, -1, 2);
    // Pushed guarded: the closure's upvalue holds the searcher.
    ASSERT_NE(lua_getupvalue(L, -1, 1), nullptr);
    EXPECT_EQ(lua_touserdata(L, -1), reinterpret_cast<void*>(engine2d::luaModuleSearcher));
    lua_settop(L, 0);

    // Dotted names are evaluated as Lua expressions, so a missing outer table gives an error text
    // instead of "function" and fails the check too.
    for (const char* global : {"print", "SGLuaLoadChunksFromZIP", "SGLuaStackSnapshot",
                               "SGLuaObjcBridge.callStaticMethod", "CQHelperFunc.getFileData",
                               "package.preload.lsqlite3", "package.preload.socket"})
    {
        EXPECT_EQ(eval("type(" + std::string(global) + ")"), "function") << global;
    }
    // No script handler may be stored yet once the set-up is over.
    EXPECT_EQ(eval("next(debug.getregistry().toluafix_refid_function_mapping)"), "nil");
    EXPECT_EQ(lua_gettop(L), 0);
}

int openBrokenModule(lua_State* L)
{
    return luaL_error(L, "broken on purpose");
}

int openLaterModule(lua_State* L)
{
    // The global is the trace that shows the list was continued after the broken module.
    lua_pushboolean(L, 1);
    lua_setglobal(L, "laterModuleOpened");
    return 0;
}

// A module that raises is logged and skipped; a required one leaves no state at all.
TEST(ScriptModules, AModuleErrorSkipsTheModuleAndARequiredOneFailsTheStack)
{
    // The module list belongs to the process and not to a stack, so it is saved here and put back
    // at the end.
    const std::vector<engine2d::ScriptModule> saved = engine2d::getScriptModules();
    engine2d::setScriptModules({{"broken", openBrokenModule}, {"later", openLaterModule}});
    {
        LogLines log;
        // create() succeeds although its first module raised, and the flag set by the second one
        // is already there.
        engine2d::SGLuaStack* stack = engine2d::SGLuaStack::create();
        ASSERT_NE(stack, nullptr);
        lua_State* L = stack->getLuaState();
        lua_getglobal(L, "laterModuleOpened");
        EXPECT_TRUE(lua_toboolean(L, -1));
        lua_pop(L, 1);
        EXPECT_TRUE(log.contains("lua stack: module broken does not open: broken on purpose"))
            << log.text();
    }

    // The third field marks the module as required. The same error now makes create() return null
    // instead of being logged and passed over.
    engine2d::setScriptModules({{"broken", openBrokenModule, true}, {"later", openLaterModule}});
    EXPECT_EQ(engine2d::SGLuaStack::create(), nullptr);
    engine2d::setScriptModules(saved);
    // Empties the autorelease pool, so the stack created here does not live on into another test.
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
}

int laterPointValue(lua_State* L)
{
    lua_pushinteger(L, 42);
    return 1;
}

// Registers into the point class of the Engine2d module through the globals, as the generated
// modules and the listeners' variables do.
int openPointAdditions(lua_State* L)
{
    // A null module name means the global table. Inside it "SGPoint" is opened by name, so the
    // module that defines the class has to come earlier in the list. Each begin pushes a table
    // that its matching end takes off again.
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_beginmodule(L, "SGPoint");
    tolua_function(L, "laterFunction", laterPointValue);
    tolua_variable(L, "laterVariable", laterPointValue, nullptr);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 0;
}

// What a later module adds to an earlier module's class joins what the class has: its native
// variables keep working beside the new one, and a script override keeps the native function.
TEST(ScriptModules, ALaterModuleAddsToAnEarlierModulesClass)
{
    const std::vector<engine2d::ScriptModule> saved = engine2d::getScriptModules();
    engine2d::setScriptModules(
        {{"Engine2d", registerEngine2dModule}, {"point additions", openPointAdditions}});
    // The script reads the old variables first, then the added ones, then replaces the added
    // function. After the override a call gives 7, while tolua.getcfunction still finds the native
    // function, which gives 42.
    const char* script =
        "local point = SGPoint(3, 4)\n"
        "assert(SGPoint['.isclass'], 'SGPoint is no class table')\n"
        "assert(point.x == 3 and point.y == 4, 'the native variables are lost')\n"
        "assert(point.laterVariable == 42, 'the added variable is missing')\n"
        "assert(point:laterFunction() == 42, 'the added function is missing')\n"
        "SGPoint.laterFunction = function() return 7 end\n"
        "assert(point:laterFunction() == 7, 'the override is not seen')\n"
        "assert(tolua.getcfunction(SGPoint, 'laterFunction')() == 42, 'no native kept')\n";
    // The modules are put back whatever happens: the other tests use the program's list.
    engine2d::SGLuaStack* stack = engine2d::SGLuaStack::create();
    // EXPECT with a test for null is used because ASSERT would leave the function before the list
    // is restored.
    EXPECT_NE(stack, nullptr);
    if (stack != nullptr)
    {
        lua_State* L = stack->getLuaState();
        EXPECT_EQ(luaL_dostring(L, script), 0) << lua_tostring(L, -1);
    }
    engine2d::setScriptModules(saved);
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
}

TEST_F(LuaStackTest, FindsItsStackFromEveryCoroutine)
{
    EXPECT_EQ(engine2d::SGLuaStack::fromState(L), stack);
    // The new thread is left on the stack of L, which keeps it from being collected until the
    // lookup is done.
    lua_State* coroutine = lua_newthread(L);
    EXPECT_EQ(engine2d::SGLuaStack::fromState(coroutine), stack);
    lua_pop(L, 1);
    lua_State* other = luaL_newstate();
    // A state that no SGLuaStack made has nothing to find and gives null.
    EXPECT_EQ(engine2d::SGLuaStack::fromState(other), nullptr);
    lua_close(other);
}

// Seconds that the fake clock reports; a test sets it before each step that reads the time.
double fakeNow = 0.0;

int fakeClock(engine2d::sg_timeval* now, void*)
{
    // The time is split into whole seconds and microseconds, and the added 0.5 rounds to the
    // nearest one: 100.25 becomes 100 s and 250000 us.
    now->tv_sec = static_cast<int32_t>(fakeNow);
    now->tv_usec = static_cast<int32_t>((fakeNow - now->tv_sec) * 1000000.0 + 0.5);
    return 0;
}

TEST_F(LuaStackTest, PrintWritesOneTimestampedLine)
{
    // The start is marked at 100.25 and the lines are printed at 101.75, so each one carries
    // 1.5000. The clock has to be in place before the start is marked, or the two times would come
    // from different clocks.
    engine2d::setScriptClock(fakeClock);
    fakeNow = 100.25;
    engine2d::markScriptStartTime();
    fakeNow = 101.75;
    struct Case
    {
        const char* arguments;
        const char* line;
    };
    // Values are joined by two spaces and shown by content or, for tables, functions, threads and
    // userdata, by type name. No arguments still give a line with the time alone.
    const Case cases[] = {
        {"1, nil, true, {}", "[1.5000] 1  nil  true  table\n"},
        {"'two  words', 2.5, false", "[1.5000] two  words  2.5  false\n"},
        {"print, coroutine.create(print), newproxy()", "[1.5000] function  thread  userdata\n"},
        {"", "[1.5000] \n"},
        {"'a\\0b'", "[1.5000] a\n"}, // the log takes a C string
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        testing::internal::CaptureStdout();
        run(std::string("print(") + c.arguments + ")");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("Engine2d: ") + c.line);
    }
}

TEST_F(LuaStackTest, ProtectedCallConvertsTheFirstResult)
{
    struct Case
    {
        const char* source;
        int result;
    };
    // Numbers are cut towards zero, so 3.9 gives 3 and -3.9 gives -3, and are held to the int
    // range: 1e20 gives INT_MAX. Not-a-number, tables, text that is no number, a missing result
    // and an error all give 0. A caller therefore cannot tell a failure from a script that
    // returned 0.
    const Case cases[] = {
        {"return 7", 7},     {"return '7'", 7},        {"return {}", 0},
        {"return false", 0}, {"return true", 1},       {"return 3.9", 3},
        {"return -3.9", -3}, {"return 1e20", INT_MAX}, {"return -1e20", INT_MIN},
        {"return 0/0", 0},   {"return 'x7'", 0},       {"return", 0},
        {"return 4, 5", 4},  {"error('failed')", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        // Captured only to keep the log line of the failing row out of the test output.
        testing::internal::CaptureStdout();
        EXPECT_EQ(stack->runString(c.source), c.result);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(lua_gettop(L), 0) << "the call leaves nothing behind";
    }
}

TEST_F(LuaStackTest, ScriptErrorsGoToTheTracebackHandlerOrTheLog)
{
    // The handler stores the error value itself, not a text of it, so the test can see that a
    // table raised as an error arrives as that table.
    run("errors = {}\n"
        "function __G__TRACKBACK__(message) errors[#errors + 1] = message end\n");
    EXPECT_EQ(stack->runString("local x = nil; return x.field"), 0);
    EXPECT_EQ(stack->runString("error({code = 3})"), 0);
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(eval("#errors"), "2");
    EXPECT_NE(eval("errors[1]").find("attempt to index local 'x' (a nil value)"),
              std::string::npos);
    EXPECT_EQ(eval("errors[2].code"), "3");

    // With no traceback function the same kind of error goes to the log instead, with the chunk
    // name and line in front.
    run("__G__TRACKBACK__ = nil");
    testing::internal::CaptureStdout();
    EXPECT_EQ(stack->runString("error('unheard')"), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("lua: script error: [string \"\"]:1: "
                                                          "unheard"),
              std::string::npos);

    // A chunk that does not load is logged; its message stays until the stack is cleared.
    testing::internal::CaptureStdout();
    EXPECT_EQ(stack->runString("this is not lua"), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("lua: string does not load"),
              std::string::npos);
    EXPECT_EQ(lua_gettop(L), 1);
    // The message still on the stack stands for values of an outer caller. Both the good and the
    // failing run through the engine must leave this one slot, while the plain stack call above
    // added its own message.
    EXPECT_EQ(engine->runString("return 1"), 1);
    EXPECT_EQ(lua_gettop(L), 1) << "the engine leaves the stack as it found it";
    EXPECT_EQ(engine->runString("this is not lua either"), 0);
    EXPECT_EQ(lua_gettop(L), 1);
    stack->clearStack();
}

int assertingFunction(lua_State* L)
{
    // Inside a script call reportAssert raises a Lua error and does not return, so the push below
    // is not reached. For nil, lua_tostring gives null, which is reported as "unknown".
    engine2d::SGLuaStack::fromState(L)->reportAssert(lua_tostring(L, 1));
    lua_pushstring(L, "not reached");
    return 1;
}

TEST_F(LuaStackTest, AssertionsBecomeLuaErrorsOnlyInsideScriptCalls)
{
    // Outside a script call there is no protected call to catch an error, so the assertion only
    // returns 0.
    EXPECT_EQ(stack->reportAssert("outside"), 0);
    lua_register(L, "nativeAssert", assertingFunction);
    run("function __G__TRACKBACK__(message) lastError = message end");
    // The 0 shows that the error ended the chunk before its "return 1".
    EXPECT_EQ(stack->runString("nativeAssert('bad index'); return 1"), 0);
    EXPECT_NE(eval("lastError").find("ASSERT FAILED ON LUA EXECUTE: bad index"), std::string::npos);
    EXPECT_EQ(stack->runString("nativeAssert(nil); return 1"), 0);
    EXPECT_NE(eval("lastError").find("ASSERT FAILED ON LUA EXECUTE: unknown"), std::string::npos);
    EXPECT_EQ(stack->reportAssert("outside again"), 0) << "the call depth is back to 0";
}

TEST_F(LuaStackTest, HandlerCallsCollectResultsLastFirst)
{
    auto* object = new engine2d::SGObject();
    stack->pushSGObject(object, "SGObject");
    lua_setglobal(L, "object");
    // For 4 and 5 this returns 9 and 20. The results are taken from the top of the stack down, so
    // the array holds 20 first and 9 second.
    const int pair = storeFunction("function(a, b) return a + b, a * b end");
    const int mixed = storeFunction("function() return true, 'text', object, {}, 2.5 end");
    const int failing = storeFunction("function() error('no') end");

    engine2d::SGArray* results = engine2d::SGArray::create();
    stack->pushInt(4);
    stack->pushInt(5);
    EXPECT_EQ(stack->callFunctionByHandlerReturnArray(pair, 2, 2, results), 1);
    ASSERT_EQ(results->count(), 2u);
    EXPECT_EQ(static_cast<engine2d::SGDouble*>(results->objectAtIndex(0))->getValue(), 20.0);
    EXPECT_EQ(static_cast<engine2d::SGDouble*>(results->objectAtIndex(1))->getValue(), 9.0);
    EXPECT_EQ(lua_gettop(L), 0);

    results->removeAllObjects();
    stack->pushNil();
    // Five results are asked for, but the table has no object to wrap and is left out. The
    // remaining four follow in reverse: 2.5, the object, "text", true.
    EXPECT_EQ(stack->callFunctionByHandlerReturnArray(mixed, 1, 5, results), 1);
    ASSERT_EQ(results->count(), 4u) << "the table wraps no object";
    EXPECT_EQ(static_cast<engine2d::SGDouble*>(results->objectAtIndex(0))->getValue(), 2.5);
    EXPECT_EQ(results->objectAtIndex(1), object);
    EXPECT_EQ(static_cast<engine2d::SGString*>(results->objectAtIndex(2))->getString(), "text");
    EXPECT_TRUE(static_cast<engine2d::SGBool*>(results->objectAtIndex(3))->getValue());

    results->removeAllObjects();
    // With no arguments the function is not run at all: nil + nil would have failed, and a failing
    // call gives 0, as seen below, not 1.
    EXPECT_EQ(stack->callFunctionByHandlerReturnArray(pair, 0, 2, results), 1) << "no arguments";
    stack->pushInt(1);
    // An unknown handler also gives 1, and its argument is taken off the stack, as the next check
    // shows.
    EXPECT_EQ(stack->callFunctionByHandlerReturnArray(9999, 1, 1, results), 1) << "no function";
    EXPECT_EQ(lua_gettop(L), 0);
    stack->pushInt(1);
    // Without an array for the results the call gives 0. The stack is cleared by hand afterwards,
    // as it is after the failing handler.
    EXPECT_EQ(stack->callFunctionByHandlerReturnArray(pair, 1, 1, nullptr), 0);
    stack->clearStack();
    stack->pushInt(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(stack->callFunctionByHandlerReturnArray(failing, 1, 1, results), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(results->count(), 0u);
    stack->clearStack();

    // A released handler calls nothing.
    stack->removeScriptHandler(pair);
    stack->pushInt(1);
    stack->pushInt(2);
    EXPECT_EQ(stack->callFunctionByHandler(pair, 2), 0);
    EXPECT_EQ(lua_gettop(L), 2) << "the arguments stay for the caller to clear";
    stack->clearStack();
    object->release();
}

TEST_F(LuaStackTest, PushesNativeValuesAsTables)
{
    // The dictionary holds text, an array and a second dictionary, so one push covers the nested
    // cases. Arrays start at index 1 in Lua, and 0.5 has an exact float form, so it can be
    // compared as text.
    stack->pushSGLuaValueDict(
        {{"name", SGLuaValue::makeString("touch")},
         {"points", SGLuaValue::makeArray({SGLuaValue::makeInt(3), SGLuaValue::makeFloat(0.5f),
                                           SGLuaValue::makeBoolean(false)})},
         {"nested", SGLuaValue::makeDict({{"id", SGLuaValue::makeString("0")}})}});
    lua_setglobal(L, "value");
    EXPECT_EQ(eval("value.name"), "touch");
    EXPECT_EQ(eval("#value.points .. ' ' .. value.points[1] .. ' ' .. value.points[2]"), "3 3 0.5");
    EXPECT_EQ(eval("value.points[3]"), "false");
    EXPECT_EQ(eval("value.nested.id"), "0");
    // A null string is pushed as nil, not as empty text. The length given to pushLString keeps the
    // zero byte, which a C string would end at.
    stack->pushString(nullptr);
    stack->pushLString("a\0b", 3);
    EXPECT_TRUE(lua_isnil(L, 1));
    EXPECT_EQ(lua_objlen(L, 2), 3u);
    stack->clearStack();
}

TEST_F(LuaStackTest, PathsLoadersAndGlobalFunctions)
{
    // A short path makes the whole result readable: the folder is added at the end as ";/x/?.lua".
    run("package.path = 'P'");
    stack->addScriptSearchPath("/x");
    EXPECT_EQ(eval("package.path"), "P;/x/?.lua");

    run("marker = function() end\n"
        "package.loaders = {'one', 'two', 'three'}\n");
    // A null loader is ignored. The real one goes to position 2, right after 'one', and moves the
    // others up, so there are four entries with 'two' at 3 and 'three' at 4.
    stack->addLuaLoader(nullptr);
    stack->addLuaLoader(assertingFunction);
    EXPECT_EQ(eval("#package.loaders .. package.loaders[1] .. package.loaders[3] .. "
                   "package.loaders[4]"),
              "4onetwothree");

    run("function add(a, b) return a + b end");
    stack->pushInt(2);
    stack->pushInt(40);
    // The two arguments are counted from the top of the stack, and 2 + 40 comes back. A missing
    // function gives 0 and leaves the stack empty.
    EXPECT_EQ(stack->runGlobalFunction("add", 2), 42);
    EXPECT_EQ(stack->runGlobalFunction("missing", 0), 0);
    EXPECT_EQ(lua_gettop(L), 0);

    bundle.write("scripts/five.lua", toBytes("return 5"));
    EXPECT_EQ(engine->runScriptFile("scripts/five.lua"), 5);
    EXPECT_EQ(engine->runScriptFile("scripts/missing.lua"), 0);

    const int handler = storeFunction("function() return 11 end");
    // The copy has an id of its own, so removing the original does not take the function away from
    // it. Copying a removed handler gives -1.
    const int copy = engine->copyScriptHandler(handler);
    EXPECT_GT(copy, handler);
    engine->removeScriptHandler(handler);
    EXPECT_EQ(stack->callFunctionByHandler(copy, 0), 11);
    EXPECT_EQ(engine->copyScriptHandler(handler), -1);
}

TEST_F(LuaStackTest, DebuggerGetsItsValuesAsArguments)
{
    run("package.preload.ldt_debugger = function()\n"
        "    return function(...) debuggerArguments = {n = select('#', ...), ...} end\n"
        "end\n");
    // With 0 as the first argument the debugger is not loaded, whatever the other values are.
    stack->connectDebugger(0, "host", 1, "key", "file");
    EXPECT_EQ(eval("debuggerArguments"), "nil");
    // The host holds both kinds of quote and a closing long bracket, which would break the chunk
    // if the value were pasted into Lua source. Port 0 and the null key are replaced by the
    // defaults checked below, 10000 and "luaidekey".
    stack->connectDebugger(1, "h'o\"st]]", 0, nullptr, nullptr);
    EXPECT_EQ(eval("DEBUG_DISABLE_FAST_LUA_LOADER"), "true");
    EXPECT_EQ(eval("debuggerArguments.n"), "6");
    EXPECT_EQ(eval("debuggerArguments[1]"), "h'o\"st]]");
    EXPECT_EQ(eval("debuggerArguments[2]"), "10000");
    EXPECT_EQ(eval("debuggerArguments[3]"), "luaidekey");
    EXPECT_EQ(eval("debuggerArguments[6]"), "");
}

// Adds a way to write small archives, given entry by entry, into the folder the engine reads its
// files from.
class ZipChunksTest : public LuaHostTest
{
protected:
    void writeZip(const std::string& name, const std::vector<engine2d_test::Member>& members)
    {
        bundle.write(name, toBytes(engine2d_test::makeZip(members)));
    }
};

TEST_F(ZipChunksTest, LoadsEveryEntryThatCompiles)
{
    // One broken entry does not spoil the archive: it is reported and the rest are still
    // registered. The empty entry registers nothing. The third one returns its own argument, the
    // module name given by require, which shows that slash, dot and capitals are kept.
    writeZip("framework.zip", {{"a", "return 'A'", 0},
                               {"b", "return = broken", Z_DEFLATED},
                               {"Dir/Mixed.Case", "return ...", Z_DEFLATED},
                               {"empty", "", 0}});
    testing::internal::CaptureStderr();
    EXPECT_TRUE(engine->getLuaStack()->loadChunksFromZip("framework.zip"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("entry b does not load"),
              std::string::npos);
    EXPECT_EQ(eval("require('a')"), "A");
    EXPECT_EQ(eval("package.preload.b"), "nil");
    EXPECT_EQ(eval("package.preload.empty"), "nil");
    EXPECT_EQ(eval("require('Dir/Mixed.Case')"), "Dir/Mixed.Case");
    EXPECT_EQ(lua_gettop(L), 0);
}

// Archives as zip programs write them load whole: sizes in the zip64 extra field, streamed
// members, names that begin with "./" (loaded as the names they stand for), a name of more
// than 255 bytes.
TEST_F(ZipChunksTest, LoadsArchivesAsZipProgramsWriteThem)
{
    // 100 + 1 + 100 + 1 + 90 makes 292 bytes, more than fits into one length byte.
    const std::string deep = std::string(100, 'x') + "/" + std::string(100, 'y') + "/" +
                             std::string(90, 'z');
    const ZipWriter writers[] = {ZipWriter::kInfoZipZip64, ZipWriter::kInfoZipStreamed,
                                 ZipWriter::kPythonZip64, ZipWriter::kBsdtar};
    int round = 0;
    for (const ZipWriter writer : writers)
    {
        SCOPED_TRACE(describeZipWriter(writer));
        // Module names of their own each round: require keeps what it loaded.
        const std::string prefix = "w" + std::to_string(++round);
        // The long text sits in a Lua block comment: it gives the zip program something to
        // compress without changing what the chunk returns.
        const std::vector<ZipInput> inputs = {
            {prefix + "/a", "return 'A'"},
            {prefix + "/b", "--[[" + compressibleText(20000) + "]] return 'B'"},
            {prefix + "/" + deep, "return 'deep'"}};
        bundle.write(prefix + ".zip", toBytes(writeZipWith(writer, inputs)));
        testing::internal::CaptureStderr();
        EXPECT_TRUE(stack->loadChunksFromZip((prefix + ".zip").c_str()));
        // An archive that loads whole writes nothing, so an entry that was skipped would be
        // noticed here.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(eval("require('" + prefix + "/a')"), "A");
        EXPECT_EQ(eval("require('" + prefix + "/b')"), "B");
        EXPECT_EQ(eval("require('" + prefix + "/" + deep + "')"), "deep");
    }
    EXPECT_EQ(lua_gettop(L), 0);
}

// An archive none of whose entries loads answers false; the lines on standard error name the
// archive and each entry's reason.
TEST_F(ZipChunksTest, AnArchiveThatLoadsNothingAnswersFalse)
{
    const std::vector<ZipInput> chunk = {{"a", "--[[" + compressibleText(20000) + "]] return 1"}};
    struct Case
    {
        const char* name;
        std::string archive;
        const char* reason;
    };
    // The rows cover methods that cannot be unpacked, an encrypted entry, a chunk that does not
    // compile, and an archive with nothing to run. The second archive is an ordinary one with its
    // method number changed to 9. In the last, the folder and the empty file both count, which
    // makes the 2 entries of the message.
    const Case cases[] = {
        {"bzip2.zip", writeZipWith(ZipWriter::kInfoZipBzip2, chunk), "compressed with bzip2"},
        {"deflate64.zip", withCompressionMethod(writeZipWith(ZipWriter::kPython, chunk), 9),
         "compressed with Deflate64"},
        {"encrypted.zip", writeZipWith(ZipWriter::kInfoZipEncrypted, chunk), "is encrypted"},
        {"broken.zip", writeZipWith(ZipWriter::kInfoZip, {{"a", "return = 1"}}),
         "does not load"},
        {"folders.zip", writeZipWith(ZipWriter::kInfoZip, {{"sub/", ""}, {"empty", ""}}),
         "none of its 2 entries loads"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bundle.write(c.name, toBytes(c.archive));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(stack->loadChunksFromZip(c.name));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.name), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // No loader may be left behind for an entry that failed.
        EXPECT_EQ(eval("package.preload.a"), "nil");
    }
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ZipChunksTest, RefusesWhatIsNoArchive)
{
    bundle.write("text.zip", toBytes("just text"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(stack->loadChunksFromZip("missing.zip"));
    EXPECT_FALSE(stack->loadChunksFromZip("text.zip"));
    testing::internal::GetCapturedStdout();
    // Called from a script without a name, the function returns no value at all, so the count is
    // 0.
    EXPECT_EQ(eval("select('#', SGLuaLoadChunksFromZIP())"), "0");
    EXPECT_EQ(lua_gettop(L), 0);
}

// Script files, script archives and files read for scripts that do not load name the file and
// the cause once on standard error; the calls give what they always gave.
TEST_F(ZipChunksTest, FilesThatDoNotLoadNameTheFileAndTheCauseOnce)
{
    bundle.write("scripts/empty.lua", {});
    bundle.write("scripts/broken.lua", toBytes("return = 1"));
    bundle.write("empty.zip", {});
    bundle.write("text.zip", toBytes("just text"));
    bundle.write("empty.bin", {});
    struct Case
    {
        const char* name;
        const char* call;
        const char* result;
        const char* line; // the file's path follows the quote; null: no line
        const char* cause;
    };
    // The columns are the file, the way it is read, the result as text, the word that leads the
    // log line, and the cause.
    const Case cases[] = {
        // Names no other test asks for: a failure is logged once per process.
        {"scripts/not-shipped.lua", "script", "0", "script", "not found"},
        // An empty script is a valid one that runs nothing.
        {"scripts/empty.lua", "script", "0", nullptr, ""},
        {"scripts/broken.lua", "script", "0", "script", ":1: unexpected symbol"},
        {"not-shipped.zip", "zip", "false", "SGLuaLoadChunksFromZIP", "not found"},
        {"empty.zip", "zip", "false", "SGLuaLoadChunksFromZIP", "empty file"},
        {"text.zip", "zip", "false", "SGLuaLoadChunksFromZIP", "not a zip archive"},
        {"missing.bin", "data", "0", "CQHelperFunc", "not found"},
        {"empty.bin", "data", "0", "CQHelperFunc", "empty file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string call = c.call;
        const std::string path = bundle.file(c.name);
        // The second pass repeats the same failure: the result must be the same but nothing may be
        // written, since the cause was already reported.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            testing::internal::CaptureStderr();
            std::string result;
            if (call == "script")
            {
                result = std::to_string(engine->runScriptFile(c.name));
            }
            else if (call == "zip")
            {
                result = stack->loadChunksFromZip(c.name) ? "true" : "false";
            }
            else
            {
                // Data is asked for by its full path, so even a file that is not found is named by
                // that path. Scripts and archives are asked for by their short name.
                result = eval("select('#', CQHelperFunc:getFileData('" + path + "'))");
            }
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(result, c.result);
            if (c.line == nullptr || attempt == 1)
            {
                EXPECT_EQ(err, "");
                continue;
            }
            // A file the search did not find is named as it was asked for.
            const bool isAskedByName = call != "data" && std::string(c.cause) == "not found";
            const std::string expected = std::string("Engine2d: ") + c.line + ": cannot load \"" +
                                         (isAskedByName ? c.name : path) + "\": ";
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // check.
            EXPECT_EQ(err.rfind(expected, 0), 0u) << err;
            // The search for the cause starts after the prefix, so a file name such as "empty.zip"
            // cannot be taken for it.
            EXPECT_NE(err.find(c.cause, expected.size()), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
}

// Signed data: the sign, then the XXTEA ciphertext of the plain bytes.
std::string sealed(const std::string& plain, const std::string& key, const std::string& sign)
{
    const engine2d::ByteBuffer cipher = engine2d::xxteaEncrypt(
        reinterpret_cast<const unsigned char*>(plain.data()), static_cast<uint32_t>(plain.size()),
        reinterpret_cast<const unsigned char*>(key.data()), static_cast<uint32_t>(key.size()));
    return sign + std::string(cipher.chars(), cipher.size());
}

TEST_F(ZipChunksTest, SignedDataIsDecryptedOnlyWhileTheCipherIsOn)
{
    const std::string key = "k3y";
    const std::string sign = "SIGNED";
    const std::string chunk = sealed("return 'secret'", key, sign);
    // A key of length 0 or a null sign is refused, and the cipher stays off. The lengths are
    // passed separately: 3 for the key and 6 for the sign.
    EXPECT_FALSE(stack->setCipherKeyAndSign(key.data(), 0, sign.data(), 6));
    EXPECT_FALSE(stack->setCipherKeyAndSign(key.data(), 3, nullptr, 6));
    EXPECT_FALSE(stack->isCipherEnabled());
    // While the cipher is off the sign is not looked at, and the bytes go to the Lua parser as
    // they are.
    EXPECT_NE(engine2d::SGLuaStack::loadChunk(L, chunk.data(), chunk.size(), "sealed"), 0)
        << "signed data does not load while the cipher is off";
    lua_settop(L, 0);

    ASSERT_TRUE(stack->setCipherKeyAndSign(key.data(), 3, sign.data(), 6));
    // Loading leaves the compiled chunk on the stack, and the call after it runs that chunk.
    ASSERT_EQ(engine2d::SGLuaStack::loadChunk(L, chunk.data(), chunk.size(), "sealed"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "secret");
    lua_settop(L, 0);
    EXPECT_EQ(stack->runString("return 3"), 3) << "unsigned data is used as read";
    // The sign alone sends data down the decrypting path. When that fails, the chunk is refused
    // with a message on the stack and is not tried as plain source.
    const std::string forged = sign + "not a ciphertext";
    EXPECT_NE(engine2d::SGLuaStack::loadChunk(L, forged.data(), forged.size(), "forged"), 0);
    EXPECT_NE(std::string(lua_tostring(L, -1)).find("does not decrypt"), std::string::npos);
    lua_settop(L, 0);

    // Encryption is tried at both levels: a sealed entry inside a plain archive, and a plain entry
    // inside an archive sealed as a whole.
    writeZip("plain.zip", {{"sealedEntry", sealed("return 'inner'", key, sign), 0}});
    bundle.write(
        "sealed.zip",
        toBytes(sealed(engine2d_test::makeZip({{"outer", "return 'outer'", 0}}), key, sign)));
    EXPECT_TRUE(stack->loadChunksFromZip("plain.zip"));
    EXPECT_TRUE(stack->loadChunksFromZip("sealed.zip"));
    EXPECT_EQ(eval("require('sealedEntry') .. require('outer')"), "innerouter");

    // The engine's file reader applies the same check, also for the scripts.
    bundle.write("data/config.bin", toBytes(sealed("plain config", key, sign)));
    bundle.write("data/open.bin", toBytes("as read"));
    const engine2d::ByteBuffer data =
        engine2d::CQHelperFunc::readFileData("data/config.bin", "rb");
    EXPECT_EQ(std::string(data.chars(), data.size()), "plain config");
    EXPECT_EQ(eval("CQHelperFunc:getFileData('data/config.bin')"), "plain config");
    EXPECT_EQ(eval("CQHelperFunc:getFileData('data/open.bin')"), "as read");

    // After the key is cleared, the file that was readable a moment ago comes back as it is
    // stored, sign and ciphertext included.
    stack->clearCipherKeyAndSign();
    EXPECT_FALSE(stack->isCipherEnabled());
    EXPECT_EQ(eval("CQHelperFunc:getFileData('data/config.bin')"),
              sealed("plain config", key, sign));
}

TEST_F(LuaStackTest, FileDataForScriptsIsNothingForMissingOrEmptyFiles)
{
    bundle.write("empty.txt", toBytes(""));
    // The explicit length of 3 keeps the zero byte; the text would otherwise end after "a". Byte 3
    // is 98, the code of "b", so the data after the zero arrives too.
    bundle.write("bytes.bin", toBytes(std::string("a\0b", 3)));
    // A count of 0 means that no value is returned, not even nil, and an empty file is treated the
    // same way as a missing one.
    EXPECT_EQ(eval("select('#', CQHelperFunc:getFileData('missing.txt'))"), "0");
    EXPECT_EQ(eval("select('#', CQHelperFunc:getFileData('empty.txt'))"), "0");
    EXPECT_EQ(eval("#CQHelperFunc:getFileData('bytes.bin')"), "3");
    EXPECT_EQ(eval("CQHelperFunc:getFileData('bytes.bin'):byte(3)"), "98");
    // Self counts as argument 1, as in every bound function.
    EXPECT_EQ(eval("CQHelperFunc:getFileData()"),
              "error: eval:1: error in function 'getFileData'.\n     argument #2 is "
              "'[no object]'; 'string' expected.\n");
}

int throwingFunction(lua_State* L)
{
    // The exception is caught before it can leave the function and becomes a Lua error led by the
    // given name.
    return engine2d::runGuarded(L, "thrower",
                                []() -> int { throw std::runtime_error("native failure"); });
}

TEST_F(LuaStackTest, NativeExceptionsBecomeLuaErrors)
{
    lua_register(L, "thrower", throwingFunction);
    // Checked twice: caught by pcall within the script, and uncaught, where it ends the chunk and
    // reaches the traceback function.
    EXPECT_EQ(eval("select(2, pcall(thrower))"), "thrower: native failure");
    run("function __G__TRACKBACK__(message) lastError = message end");
    EXPECT_EQ(stack->runString("thrower()"), 0);
    EXPECT_NE(eval("lastError").find("thrower: native failure"), std::string::npos);
}

int throwLengthError(lua_State* L)
{
    // The last argument selects the failure: true raises an ordinary Lua error, which must keep
    // its text, and a number leads to the C++ exception.
    if (lua_isboolean(L, -1))
    {
        // A Lua error raised from a native function unwinds untouched.
        return luaL_error(L, "plain Lua error");
    }
    throw std::length_error("cannot size the buffer");
}

TEST_F(LuaStackTest, ExceptionsLeavingAnyNativeFunctionNameItAndTheReason)
{
    // Registered as every function of ours is; the Lua name keeps the messages as they were.
    lua_register(L, "unguarded", engine2d::guarded<throwLengthError>);
    // The same function is reachable under two names, so the messages show that the name comes
    // from the call and not from the registration.
    run("owner = {resize = unguarded}");
    const struct
    {
        const char* call;
        const char* error;
    } cases[] = {
        {"unguarded()", "error in function 'unguarded': cannot size the buffer"},
        {"owner:resize(1)", "error in function 'resize': cannot size the buffer"},
        {"owner.resize(true)", "plain Lua error"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        // The script position comes first, as for every error a native function raises.
        EXPECT_EQ(eval(std::string("select(2, pcall(function() ") + c.call + " end))"),
                  std::string("eval:1: ") + c.error);
    }
    // pcall runs the function straight from native code, so Lua knows neither a name nor a script
    // line: the name becomes "?" and the position is missing.
    EXPECT_EQ(eval("select(2, pcall(unguarded))"), "error in function '?': cannot size the buffer")
        << "a call without a name";
}

// A node whose engine side fails the way only native code can.
class ThrowingNode : public engine2d::SGNode
{
public:
    // Throws before anything is stored, so the value read later is still the initial 0.
    void setVertexZ(float) override
    {
        throw std::length_error("cannot size the depth buffer");
    }
};

int throwFromKitFunction(lua_State*)
{
    throw std::bad_alloc();
}

TEST_F(LuaStackTest, ExceptionsLeavingGeneratedAndKitFunctionsNameThemAndTheReason)
{
    auto* node = new ThrowingNode();
    ASSERT_TRUE(node->init());
    stack->pushSGObject(node, "SGNode");
    lua_setglobal(L, "node");
    // A one-entry table put into the global "buffers", so that its function takes the same path as
    // the kit's own.
    const engine2d::ScriptFunction kitFunctions[] = {{"reserve", throwFromKitFunction}};
    engine2d::setGlobalTable(L, "buffers", kitFunctions, engine2d::FunctionNaming::kNamed);

    // The two calls cover the two ways functions reach scripts: a generated method of a class and
    // a function in a kit table. Neither does anything special here, yet both errors name the
    // function and give the exception's text.
    EXPECT_EQ(eval("select(2, pcall(function() node:setVertexZ(1) end))"),
              "eval:1: error in function 'setVertexZ': cannot size the depth buffer");
    EXPECT_EQ(eval("select(2, pcall(function() buffers.reserve(1) end))"),
              "eval:1: error in function 'reserve': std::bad_alloc");
    EXPECT_EQ(eval("node:getVertexZ()"), "0") << "the failed call changed nothing";
    // The global is cleared before the node is released, so no script variable refers to a
    // destroyed object.
    lua_pushnil(L);
    lua_setglobal(L, "node");
    node->release();
}

TEST_F(LuaStackTest, ScriptsCallingThemselvesThroughAClassCallStopAtACatchableNestingError)
{
    // Calling a class runs its ".call" function from native code, so each call of the class
    // inside that function nests one native call inside the one before.
    run("depth = 0\n"
        "rawset(getmetatable(SGNode), '.call', function(class)\n"
        "    depth = depth + 1\n"
        "    local ok, failure = pcall(class)\n"
        "    if not ok then lastFailure = lastFailure or failure end\n"
        "    return SGNode:create()\n"
        "end)");
    // Each call raises depth and calls the class again under pcall until the limit is met. The
    // innermost failure is seen first, and "lastFailure or failure" keeps it while the outer calls
    // return normally.
    run("SGNode()");
    EXPECT_NE(eval("lastFailure").find("too many nested calls: "), std::string::npos)
        << eval("lastFailure");
    // The function ran 200 times; the next call failed before it could count itself.
    EXPECT_EQ(eval("depth"), "200");
    // A count left too high by the first run would make this one stop short of 200.
    run("depth = 0 SGNode()");
    EXPECT_EQ(eval("depth"), "200") << "the errors left the nesting count as it was";
}

} // namespace
