/*
 * Drives the script engine's entry points for node, frame, notification, scheduler, menu, table
 * view and boxed-argument events, and checks the arguments Lua handlers get and how their results
 * come back. Handlers from recorder() append a line to the global "calls", which takeCalls() reads
 * and empties, so each expectation covers the events since the last read. Several tests also check
 * that the Lua stack ends as it began, because these entries may run while a bound call still has
 * its values there.
 */
#include "support/lua/LuaHostTest.h"

#include "core/actions/SGCallFunc.h"
#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGBool.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "core/menu_nodes/SGMenuItem.h"
#include "core/node/SGNode.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/scheduler/SGScheduler.h"
#include "core/script/SGScriptHandlePair.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using engine2d::SGNode;

// Handlers record their calls in the Lua global "calls" as lines of text; the helpers below
// describe arguments as the scripts would see them.
class LuaEngineTest : public engine2d_test::LuaHostTest
{
protected:
    void SetUp() override
    {
        LuaHostTest::SetUp();
        // Counting with select('#', ...) includes nil arguments, so a trailing nil is logged, as
        // in "direct X nil". Userdata is shown by its entry in names, whose keys are weak so that
        // naming an object does not keep its userdata from being collected.
        run("calls = {}\n"
            "function recorder(label, result)\n"
            "    return function(...)\n"
            "        local parts = {label}\n"
            "        for i = 1, select('#', ...) do\n"
            "            local value = select(i, ...)\n"
            "            parts[#parts + 1] = type(value) == 'userdata' and\n"
            "                (names[value] or 'userdata') or describe(value)\n"
            "        end\n"
            "        calls[#calls + 1] = table.concat(parts, ' ')\n"
            "        return result\n"
            "    end\n"
            "end\n"
            "names = setmetatable({}, {__mode = 'k'})\n");
    }

    void TearDown() override
    {
        // The notification centre is shared, so observers left in it would carry over into the
        // next test.
        engine2d::SGNotificationCenter::purgeNotificationCenter();
        LuaHostTest::TearDown();
    }

    // A handler that records "<label> <arguments>" and returns the result expression.
    int recorder(const std::string& label, const std::string& result = "nil")
    {
        // The label is quoted but the result is pasted as a Lua expression: "3" returns the number
        // 3 and "true" a boolean.
        return storeFunction("recorder('" + label + "', " + result + ")");
    }

    // Lets the recorder show the object's userdata by a name.
    void name(engine2d::SGObject* object, const char* typeName, const std::string& label)
    {
        stack->pushSGObject(object, typeName);
        lua_setglobal(L, "named");
        // The helper global is cleared again, so the weak key in names is all that is left of the
        // lookup.
        run("names[named] = '" + label + "'; named = nil");
    }
};

// Five listeners are added but only two should answer a node event: one was removed before any
// event is sent, and another listens for frames. The table is built anew for each call, which the
// handler that overwrites event.name would otherwise reveal in the line of the first.
TEST_F(LuaEngineTest, NodeEventsReachListenersLastRegisteredFirst)
{
    auto* node = new SGNode();
    node->addNodeEventListener(engine2d::NODE_EVENT, recorder("first"));
    // The second handler changes its table: the first must still get a fresh copy.
    node->addNodeEventListener(
        engine2d::NODE_EVENT,
        storeFunction("function(event) calls[#calls + 1] = 'second ' .. describe(event); "
                      "event.name = 'changed' end"));
    const unsigned int removed =
        node->addNodeEventListener(engine2d::NODE_EVENT, recorder("removed"));
    node->addNodeEventListener(engine2d::NODE_ENTER_FRAME_EVENT, recorder("frame"));
    node->removeNodeEventListener(removed);

    // The order matches the numeric kinds, so names[kind] is the text for kinds 0 to 4, from
    // "enter" to "cleanup".
    const char* const names[] = {"enter", "exit", "enterTransitionFinish", "exitTransitionStart",
                                 "cleanup"};
    for (int kind = 0; kind <= 4; ++kind)
    {
        EXPECT_EQ(engine->handleNodeEvent(node, kind), 0);
        const std::string table = std::string("{name=") + names[kind] + "}";
        EXPECT_EQ(takeCalls(), "second " + table + " | first " + table);
    }
    // One kind past each end of the range, 5 and -1, gives 0 and reaches no listener.
    EXPECT_EQ(engine->handleNodeEvent(node, 5), 0);
    EXPECT_EQ(engine->handleNodeEvent(node, -1), 0);
    EXPECT_EQ(takeCalls(), "");

    // Through the node itself.
    node->onEnter();
    EXPECT_EQ(takeCalls(), "second {name=enter} | first {name=enter}");
    // A frame handler gets the elapsed time as a plain number, not wrapped in an event table.
    EXPECT_EQ(engine->handleFrameEvent(node, 0.25f), 0);
    EXPECT_EQ(takeCalls(), "frame 0.25");
    node->onExit();
    // Throws away whatever onExit logged; only the stack is checked after it.
    takeCalls();
    EXPECT_EQ(lua_gettop(L), 0);
    node->release();
}

TEST_F(LuaEngineTest, ListenerThatReleasesItsNodeEndsTheWalkSafely)
{
    // The creator's reference is the one the handler gives up, so the test must not release the
    // node again at the end.
    auto* node = new SGNode();
    name(node, "SGNode", "node");
    // The raw pointer travels as an upvalue, so the Lua handler can drop the reference without
    // passing any argument.
    lua_pushlightuserdata(L, node);
    lua_pushcclosure(
        L,
        [](lua_State* L) -> int
        {
            static_cast<engine2d::SGObject*>(lua_touserdata(L, lua_upvalueindex(1)))->release();
            return 0;
        },
        1);
    lua_setglobal(L, "releaseNode");
    // Listeners run last registered first, so the one that releases the node runs before this one.
    // The line it still logs shows that the walk goes on after the release.
    node->addNodeEventListener(engine2d::NODE_EVENT, recorder("earlier"));
    node->addNodeEventListener(engine2d::NODE_EVENT, storeFunction("function() releaseNode() end"));
    engine->handleNodeEvent(node, engine2d::kNodeOnCleanup);
    EXPECT_EQ(takeCalls(), "earlier {name=cleanup}") << "the walk finishes on a live node";
}

TEST_F(LuaEngineTest, EachNotificationObserverRunsItsOwnHandler)
{
    auto* centre = engine2d::SGNotificationCenter::sharedNotificationCenter();
    // The observers live on the C++ stack, so both are unregistered before the function returns.
    // They are called in order of registration, the reverse of node listeners.
    engine2d::SGObject first;
    engine2d::SGObject second;
    auto* sender = new engine2d::SGObject();
    name(sender, "SGObject", "sender");
    centre->registerScriptObserver(&first, recorder("first", "1"), "APP_ENTER_BACKGROUND_EVENT");
    centre->registerScriptObserver(&second, recorder("second", "2"), "APP_ENTER_BACKGROUND_EVENT");
    centre->postNotification("APP_ENTER_BACKGROUND_EVENT", sender);
    EXPECT_EQ(takeCalls(), "first APP_ENTER_BACKGROUND_EVENT sender | "
                           "second APP_ENTER_BACKGROUND_EVENT sender");
    // Without a sender the handler still gets a second argument, nil.
    centre->postNotification("APP_ENTER_BACKGROUND_EVENT");
    EXPECT_EQ(takeCalls(), "first APP_ENTER_BACKGROUND_EVENT nil | "
                           "second APP_ENTER_BACKGROUND_EVENT nil");

    const int handler = recorder("direct", "7");
    // The handler's own result, 7, comes back to the caller. Handler 0 stands for none: it gives 0
    // and logs nothing.
    EXPECT_EQ(engine->handleNotificationEvent(centre, handler, "X", nullptr), 7);
    EXPECT_EQ(engine->handleNotificationEvent(centre, 0, "X", nullptr), 0);
    EXPECT_EQ(takeCalls(), "direct X nil");
    centre->unregisterScriptObserver(&first, "APP_ENTER_BACKGROUND_EVENT");
    centre->unregisterScriptObserver(&second, "APP_ENTER_BACKGROUND_EVENT");
    sender->release();
}

TEST_F(LuaEngineTest, SchedulerTicksReachTheHandlerUntilItIsReleased)
{
    auto* scheduler = new engine2d::SGScheduler();
    const int handler = recorder("tick", "3");
    // With an interval of 0 the entry fires on each update once it has started.
    const unsigned int entry = scheduler->scheduleScriptFunc(handler, 0.0f, false);
    scheduler->update(0.0f); // a timer's first step only starts it
    scheduler->update(0.25f);
    EXPECT_EQ(takeCalls(), "tick 0.25");
    // The same handler can also be called directly, past the scheduler, and then its result is
    // visible.
    EXPECT_EQ(engine->handleSchedulerEvent(handler, 0.5f, nullptr), 3);
    EXPECT_EQ(engine->handleSchedulerEvent(0, 0.5f, nullptr), 0);
    EXPECT_EQ(takeCalls(), "tick 0.5");

    // Unscheduling is followed by one more update and by draining the autorelease pool before the
    // handler is expected to be gone. Skipping these steps would test the entry while something
    // might still hold it.
    scheduler->unscheduleScriptEntry(entry);
    scheduler->update(0.25f);
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    EXPECT_EQ(engine->handleSchedulerEvent(handler, 0.5f, nullptr), 0);
    EXPECT_EQ(takeCalls(), "") << "the entry released its handler";
    // A second look at the release: the id now pushes nil instead of a function.
    toluafix_push_function(L, handler);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_settop(L, 0);
    scheduler->release();
}

TEST_F(LuaEngineTest, GenericCallFuncAndBoxedArgumentEvents)
{
    auto* texture = new engine2d::SGObject();
    auto* node = new SGNode();
    // The object is a plain SGObject pushed under another type name. The generic event below is
    // given the same name, and the recorder recognises the same userdata.
    name(texture, "SGTableView", "texture");
    name(node, "SGNode", "node");

    const int generic = recorder("generic", "5");
    // A null object adds no argument at all, so the log shows "bare" and not "bare nil". Id 9999
    // belongs to no stored function and gives 0.
    EXPECT_EQ(engine->handleGenericEvent(generic, "addImageAsync", texture, "SGTableView"), 5);
    EXPECT_EQ(engine->handleGenericEvent(generic, "bare", nullptr, nullptr), 5);
    EXPECT_EQ(engine->handleGenericEvent(9999, "nobody", nullptr, nullptr), 0);
    EXPECT_EQ(takeCalls(), "generic addImageAsync texture | generic bare");

    const int action = recorder("action", "true");
    // The handler's true becomes 1. A null node is left out of the arguments, unlike the missing
    // sender of a notification, which arrives as nil.
    EXPECT_EQ(engine->handleCallFuncActionEvent(action, node), 1);
    EXPECT_EQ(engine->handleCallFuncActionEvent(action, nullptr), 1);
    EXPECT_EQ(engine->handleCallFuncActionEvent(0, node), 0);
    EXPECT_EQ(takeCalls(), "action node | action");

    // The boxes are unwrapped in array order, and an object that is no box, like the node, is
    // passed as itself.
    engine2d::SGArray* arguments = engine2d::SGArray::create();
    arguments->addObject(engine2d::SGInteger::create(7));
    arguments->addObject(engine2d::SGString::create("text"));
    arguments->addObject(engine2d::SGBool::create(true));
    arguments->addObject(engine2d::SGDouble::create(0.1));
    arguments->addObject(engine2d::SGFloat::create(2.5f));
    arguments->addObject(node);
    // The handler returns its argument count, so the result of 6 proves that each element became
    // one argument.
    const int boxed = storeFunction(
        "function(...) boxed = {n = select('#', ...), ...}; return select('#', ...) end");
    EXPECT_EQ(engine->handleEventWithArguments(boxed, arguments), 6);
    EXPECT_EQ(eval("boxed[1] .. ' ' .. boxed[2] .. ' ' .. tostring(boxed[3])"), "7 text true");
    EXPECT_EQ(eval("boxed[4] == 0.1"), "false") << "a double is narrowed to a float";
    EXPECT_EQ(eval("math.abs(boxed[4] - 0.1) < 1e-7"), "true");
    EXPECT_EQ(eval("boxed[5] .. ' ' .. names[boxed[6]]"), "2.5 node");
    EXPECT_EQ(engine->handleEventWithArguments(boxed, nullptr), 0);
    EXPECT_EQ(lua_gettop(L), 0);
    texture->release();
    node->release();
}

// A bound call that copies an action with a script function (the copy takes a handler of its
// own) still finds its arguments, and the results it pushed, where they were.
TEST_F(LuaEngineTest, CopyingAHandlerInABoundCallLeavesTheCallsStack)
{
    // The action from create() is not owned by the test, so Retained keeps it alive while Lua
    // holds only its raw pointer.
    const engine2d::Retained<engine2d::SGCallFunc> action(
        engine2d::SGCallFunc::create(storeFunction("function() end")));
    lua_pushlightuserdata(L, action.get());
    lua_pushcclosure(
        L,
        [](lua_State* state)
        {
            auto* original =
                static_cast<engine2d::SGCallFunc*>(lua_touserdata(state, lua_upvalueindex(1)));
            lua_pushstring(state, "pushed");
            // Copying takes a new script handler while 'a', 'b' and "pushed" are on the stack; the
            // copy is dropped at once.
            original->copy()->release();
            // All that is on the stack is returned as results, so a value lost or added by the
            // copy would change the joined text.
            return lua_gettop(state);
        },
        1);
    lua_setglobal(L, "copyAction");
    EXPECT_EQ(eval("table.concat({copyAction('a', 'b')}, ' ')"), "a b pushed");
    EXPECT_EQ(lua_gettop(L), 0);
}

// Entries that run inside a bound call (a binding that adds a child runs its enter handlers, a
// scheduler or menu call runs handlers at once, a script posts a notification) leave the call's
// arguments, and the results it pushed, where they were: whether the handler returns, fails or
// does not load.
TEST_F(LuaEngineTest, EntriesRunInABoundCallLeaveTheCallsStack)
{
    // A lua_CFunction can capture nothing, so the code to run is handed over through a static.
    static std::function<void()> entry;
    lua_pushcfunction(L,
                      [](lua_State* state)
                      {
                          // One value is pushed before the entry and one after it. With the
                          // arguments 'a' and 'b' the stack must then hold four values in that
                          // order, and returning lua_gettop hands all of them to the script.
                          lua_pushstring(state, "pushed");
                          entry();
                          lua_pushstring(state, "after");
                          return lua_gettop(state);
                      });
    lua_setglobal(L, "inBoundCall");

    const engine2d::Retained<SGNode> node(SGNode::create());
    node->addNodeEventListener(engine2d::NODE_EVENT, recorder("node"));
    node->addNodeEventListener(engine2d::NODE_ENTER_FRAME_EVENT, recorder("frame"));
    const engine2d::Retained<engine2d::SGMenuItem> item(engine2d::SGMenuItem::create());
    item->setTag(4);
    item->addNodeEventListener(engine2d::MENU_ITEM_CLICKED_EVENT, recorder("menu"));
    const engine2d::Retained<engine2d::SGObject> view(SGNode::create());
    const engine2d::Retained<engine2d::SGArray> results(engine2d::SGArray::create());
    const engine2d::Retained<engine2d::SGArray> arguments(engine2d::SGArray::create());
    arguments->addObject(engine2d::SGInteger::create(7));
    bundle.write("entry.lua", toBytes("calls[1] = 'file'"));
    run("function global(...) calls[#calls + 1] = 'global ' .. table.concat({...}, ' ') end");
    const int handler = recorder("handler", "1");
    // Level 0 keeps the position out of the message. The handler logs nothing, so its row expects
    // an empty log.
    const int failing = storeFunction("function() error('failed', 0) end");

    struct Case
    {
        const char* name;
        std::function<void()> run;
        const char* calls;
    };
    // Each row pairs one way into the engine with the line its handler logs. The menu item and the
    // view were given no name, so they appear as "userdata"; the rows that set calls[1] run a
    // chunk instead of a stored handler.
    const Case cases[] = {
        {"node event", [&] { node->onEnter(); }, "node {name=enter}"},
        {"frame", [&] { engine->handleFrameEvent(node.get(), 0.5f); }, "frame 0.5"},
        {"menu", [&] { item->activate(); }, "menu 4 userdata"},
        {"notification",
         [&] { engine->handleNotificationEvent(nullptr, handler, "posted", nullptr); },
         "handler posted nil"},
        {"call func", [&] { engine->handleCallFuncActionEvent(handler, nullptr); }, "handler"},
        {"scheduler", [&] { engine->handleSchedulerEvent(handler, 0.25f, nullptr); },
         "handler 0.25"},
        {"failing handler", [&] { engine->handleSchedulerEvent(failing, 0.25f, nullptr); }, ""},
        {"generic", [&] { engine->handleGenericEvent(handler, "event", nullptr, nullptr); },
         "handler event"},
        {"boxed arguments", [&] { engine->handleEventWithArguments(handler, arguments.get()); },
         "handler 7"},
        {"table view",
         [&] { engine->handleTableViewEvent(7, handler, view.get(), nullptr, 3, results.get()); },
         "handler userdata 3"},
        {"string", [&] { engine->runString("calls[1] = 'string'"); }, "string"},
        {"string that does not load", [&] { engine->runString("("); }, ""},
        {"script file", [&] { engine->runScriptFile("entry.lua"); }, "file"},
        {"global function",
         [&]
         {
             // The argument goes on top of the values of the running call. runGlobalFunction must
             // take just this one and leave those below it alone.
             stack->pushString("argument");
             engine->runGlobalFunction("global", 1);
         },
         "global argument"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The copy is reached from the bound function when the next line calls it from Lua.
        entry = c.run;
        EXPECT_EQ(eval("table.concat({inBoundCall('a', 'b')}, ' ')"), "a b pushed after");
        EXPECT_EQ(takeCalls(), c.calls);
        EXPECT_EQ(lua_gettop(L), 0);
    }
    // The functions capture locals by reference and the static outlives the test, so it is emptied
    // before those locals go.
    entry = nullptr;
}

// A failing handler gives the caller 0, the same as a handler that returns 0; the difference is
// seen only in the global traceback function. Because error() is called with level 0, the message
// arrives without a position and can be compared whole.
TEST_F(LuaEngineTest, HandlerErrorsCountAsZeroAndReachTheTraceback)
{
    run("function __G__TRACKBACK__(message) calls[#calls + 1] = 'traceback ' .. message end");
    const int failing = storeFunction("function() error('handler failed', 0) end");
    EXPECT_EQ(engine->handleSchedulerEvent(failing, 0.1f, nullptr), 0);
    EXPECT_EQ(takeCalls(), "traceback handler failed");
    EXPECT_EQ(lua_gettop(L), 0);
}

// The result depends on the hook: without one it is false, and with one its number decides, so
// kind 2 gives true and kind 0 false although both calls were made. A global of that name that is
// not a function counts as no hook.
TEST_F(LuaEngineTest, ConfigurationParsingGoesToTheScriptHook)
{
    EXPECT_FALSE(engine->parseConfig(1, "text"));
    run("function __onParseConfig(kind, text) calls[#calls + 1] = kind .. ':' .. text\n"
        "    return kind end");
    EXPECT_TRUE(engine->parseConfig(2, "a=b"));
    EXPECT_FALSE(engine->parseConfig(0, "c=d"));
    EXPECT_EQ(takeCalls(), "2:a=b | 0:c=d");
    run("__onParseConfig = 'not a function'");
    EXPECT_FALSE(engine->parseConfig(2, "x"));
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(LuaEngineTest, TableViewEventsByKind)
{
    auto* view = new engine2d::SGObject();
    auto* cell = new engine2d::SGObject();
    name(view, "SGTableView", "view");
    name(cell, "SGTableViewCell", "cell");
    // Returning two values lets the rows show how many a kind uses: kinds 0 to 5 give back the
    // first, 40, as the result, while kinds 6 to 8 give 1 and put values into the array.
    const int handler = storeFunction("function(...) local r = recorder('kind', nil)(...)\n"
                                      "    return 40, 2 end");
    struct Case
    {
        int kind;
        const char* call;
        int result;
        unsigned int resultCount;
    };
    // Kinds 0, 1 and 8 pass the view alone, 2 to 5 add the cell, and 6 and 7 add the index 3. Kind
    // 9 is unknown: no call, no result.
    const Case cases[] = {
        {0, "kind view", 40, 0},      {1, "kind view", 40, 0},
        {2, "kind view cell", 40, 0}, {3, "kind view cell", 40, 0},
        {4, "kind view cell", 40, 0}, {5, "kind view cell", 40, 0},
        {6, "kind view 3", 1, 2},     {7, "kind view 3", 1, 1},
        {8, "kind view", 1, 1},       {9, "", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        engine2d::SGArray* results = engine2d::SGArray::create();
        EXPECT_EQ(engine->handleTableViewEvent(c.kind, handler, view, cell, 3, results), c.result);
        EXPECT_EQ(takeCalls(), c.call);
        EXPECT_EQ(results->count(), c.resultCount);
        if (c.kind == 6)
        {
            // Collected results are in reverse order, so the handler's "40, 2" is read as 2 and
            // then 40.
            EXPECT_EQ(static_cast<engine2d::SGDouble*>(results->objectAtIndex(0))->getValue(), 2);
            EXPECT_EQ(static_cast<engine2d::SGDouble*>(results->objectAtIndex(1))->getValue(), 40);
        }
    }
    // Without a handler or without a view nothing is called and the result is 0.
    EXPECT_EQ(engine->handleTableViewEvent(0, 0, view, cell, 0, nullptr), 0);
    EXPECT_EQ(engine->handleTableViewEvent(0, handler, nullptr, cell, 0, nullptr), 0);
    EXPECT_EQ(takeCalls(), "");
    view->release();
    cell->release();
}

TEST_F(LuaEngineTest, ObjectsTheScriptsSawAreDisarmedWhenDestroyed)
{
    auto* node = new SGNode();
    name(node, "SGNode", "node");
    // Pushing the node to Lua in name() gave it this id. It has to be read before the release,
    // which destroys the node.
    const int refId = node->getScriptRefId();
    EXPECT_NE(refId, 0);
    node->release();
    // The registry table maps ids to native pointers. The entry must be gone with the object, or
    // userdata still held by scripts would lead to freed memory.
    lua_getfield(L, LUA_REGISTRYINDEX, "toluafix_refid_ptr_mapping");
    lua_rawgeti(L, -1, refId);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_settop(L, 0);
    EXPECT_EQ(engine->getScriptType(), engine2d::kScriptTypeLua);
}

} // namespace
