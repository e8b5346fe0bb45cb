/*
 * Connects a timeline's frame events to a Lua function and disconnects them again. Setting wraps
 * the function's handler id in an object that two places hold: the timeline's script object
 * dictionary and the native callback. Each reported frame goes through that callback to the
 * wrapper, which pushes the frame and calls the handler. Clearing therefore has to let go in both
 * places.
 */
#include "bindings/studio/studio_listener_parts.h"

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/script/SGScriptListenerHandle.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/frames/Frame.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/class_table_runtime.h"

namespace engine2d
{
namespace
{

// Calls its handler with each key frame a timeline reports, as the type "Frame".
class LuaActionTimelineWrapper : public SGScriptListenerHandle
{
public:
    using SGScriptListenerHandle::SGScriptListenerHandle;

    // Only the autorelease pool holds the wrapper on return, so the caller has to store it.
    static LuaActionTimelineWrapper* create(int handler)
    {
        auto* wrapper = new LuaActionTimelineWrapper(handler);
        wrapper->autorelease();
        return wrapper;
    }

    // With a handler id of 0 nothing is pushed or called.
    void frameEvent(studio::timeline::Frame* frame)
    {
        if (getHandler() == 0)
        {
            return;
        }
        SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
        const LuaStackTopScope scope(*stack);
        stack->pushSGObject(frame, "Frame");
        stack->callFunctionByHandler(getHandler(), 1);
    }
};

// Keeps the wrapper in the timeline's script objects under "frameEvent" and makes it the
// listener. The callback holds the wrapper too: a script replacing the dictionary cannot free
// it from under the timeline.
int setTimelineFrameEventCallFunc(lua_State* L)
{
    // Arguments are checked before the handler is stored, so a refused call leaves the current
    // listener as it was.
    auto* action = selfWithHandler<studio::timeline::ActionTimeline>(L, "ActionTimeline",
                                                                     "setFrameEventCallFunc");
    LuaActionTimelineWrapper* wrapper = LuaActionTimelineWrapper::create(storeScriptHandler(L, 2));
    SGDictionary* objects = action->getScriptObjectDict();
    if (objects == nullptr)
    {
        objects = SGDictionary::create();
        action->setScriptObjectDict(objects);
    }
    objects->setObject(wrapper, "frameEvent");
    action->setFrameEventCallFunc(
        [held = Retained<LuaActionTimelineWrapper>(wrapper)](studio::timeline::Frame* frame)
        { held->frameEvent(frame); });
    return 0;
}

int clearTimelineFrameEventCallFunc(lua_State* L)
{
    ToluaArgs args(L, "clearFrameEventCallFunc");
    args.self("ActionTimeline").require();
    auto* action = args.selfObject<studio::timeline::ActionTimeline>();
    // A timeline that has no dictionary is left without one. Removing the entry alone would not
    // end the events, since the callback has its own hold on the wrapper.
    if (SGDictionary* objects = action->getScriptObjectDict())
    {
        objects->removeObjectForKey("frameEvent");
    }
    action->clearFrameEventCallFunc();
    return 0;
}

} // namespace

void registerTimelineListeners(lua_State* L)
{
    addFunctionToClass(L, "ActionTimeline", "setFrameEventCallFunc",
                       setTimelineFrameEventCallFunc);
    addFunctionToClass(L, "ActionTimeline", "clearFrameEventCallFunc",
                       clearTimelineFrameEventCallFunc);
}

} // namespace engine2d
