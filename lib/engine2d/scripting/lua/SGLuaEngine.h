#pragma once

#include "core/base/Retained.h"
#include "core/base/SGScriptEngineProtocol.h"
#include "scripting/lua/SGLuaValue.h"

#include <functional>

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

namespace engine2d
{

class SGArray;
class SGLuaStack;
class SGScriptEventDispatcher;
class SGScriptHandlePair;

// The engine's script engine over Lua: turns engine events into calls of the script handlers
// registered for them, mostly with one table whose "name" says what happened. It owns the Lua
// stack. One exists per process, made by sharedEngine; whoever deletes it (the script-engine
// holder) ends it. Script errors in handlers never reach the caller: their result counts as
// 0. Main thread only.
class SGLuaEngine : public SGScriptEngineProtocol
{
public:
    // The process-wide engine, created with its stack on first use; null when the Lua state
    // cannot be set up.
    static SGLuaEngine* sharedEngine();

    // Releases the stack and forgets the process-wide engine.
    ~SGLuaEngine() override;

    SGLuaStack* getLuaStack() const;

    int getScriptType() override;
    void removeScriptObject(SGObject* object) override;
    void removeScriptHandler(int handler) override;

    // The calls below leave the Lua stack as they found it (less the arguments pushed for
    // runGlobalFunction): they may run inside a bound call, whose values lie below.
    // A new handler id for the same function; -1 when the id names none.
    int copyScriptHandler(int handler) override;
    int runString(const char* source);
    int runScriptFile(const char* fileName);
    int runGlobalFunction(const char* name, int argumentCount);

    int handleNodeEvent(SGNode* node, int kind) override;
    int handleFrameEvent(SGNode* node, float seconds) override;
    int handleMenuClickedEvent(SGMenuItem* item) override;
    int handleNotificationEvent(SGNotificationCenter* centre, int handler, const char* name,
                                SGObject* object) override;
    // Calls a call-function action's handler with the node (as "SGNode") when one is given;
    // 0 for handler 0.
    int handleCallFuncActionEvent(int handler, SGNode* node) override;
    int handleSchedulerEvent(int handler, float seconds, SGNode* node) override;
    int handleTouchesEvent(SGNode* node, int phase, SGSet* touches, int isTargetPhase) override;
    int handleTouchEvent(SGNode* node, int phase, SGTouch* touch, int isTargetPhase) override;
    int handleKeypadEvent(SGLayer* layer, int key) override;
    int handleAccelerometerEvent(SGLayer* layer, SGAcceleration* sample) override;
    int handleGenericEvent(int handler, const char* eventName, SGObject* object,
                           const char* typeName) override;
    // Calls the handler with the array's elements as arguments: SGInteger as an integer,
    // SGString as its text, SGDouble narrowed to a float, SGFloat, SGBool as a boolean, other
    // objects as "SGObject". 0 for a null array.
    int handleEventWithArguments(int handler, SGArray* arguments);
    int reportScriptAssert(const char* message);
    // Calls the global __onParseConfig(kind, text) when it is a function; true when it
    // returned non-zero.
    bool parseConfig(int kind, const char* text);
    void addScriptSearchPath(const char* folder);
    void addLuaLoader(lua_CFunction loader);

    // Table-view callbacks for the table-view bindings, which pass the handler their view
    // keeps for the kind: 0 scrolled, 1 zoomed (the view), 2 cell touched, 3 highlighted,
    // 4 unhighlighted, 5 will be recycled (the view and the cell), 6 cell size and 7 cell at
    // the index (the view and the index), 8 number of cells (the view). Kinds 6 to 8 append
    // their results to the array. 0 for a null view, handler 0 or an unknown kind.
    int handleTableViewEvent(int kind, int handler, SGObject* tableView, SGObject* cell, int index,
                             SGArray* results);

private:
    SGLuaEngine() = default;
    bool init();

    // Visits every listener of the event type on the target that is not removed, the last
    // registered first, keeping the target alive meanwhile.
    void forEachLiveListener(SGScriptEventDispatcher* target, int eventType,
                             const std::function<void(SGScriptHandlePair&)>& visit);

    // Calls every live listener of the event type on the target, each with its own copy of
    // the table.
    void callListenersWithTable(SGScriptEventDispatcher* target, int eventType,
                                const SGLuaValueDict& table);

    Retained<SGLuaStack> m_stack;
};

} // namespace engine2d
