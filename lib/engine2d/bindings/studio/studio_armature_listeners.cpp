/*
 * Lets Lua functions receive armature movement events, bone frame events and the progress of
 * asynchronous armature loading. Each binding checks its arguments, stores the Lua function as a
 * handler id and wraps that id in an object; native code gets the object as target, with one of
 * its member functions as callback. When the callback runs, the wrapper pushes the reported values
 * on the Lua engine's stack and calls the handler. The two animation bindings also keep their
 * wrapper in the animation's dictionary, while the loading one only hands it to the data manager.
 */
#include "bindings/studio/studio_listener_parts.h"

#include "core/base/SGDictionary.h"
#include "core/script/SGScriptListenerHandle.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBone.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/class_table_runtime.h"

#include <string>

namespace engine2d
{
namespace
{

using extension::MovementEventType;
using extension::SGArmature;
using extension::SGArmatureAnimation;
using extension::SGArmatureDataManager;
using extension::SGBone;

// Calls its handler with what the armature callbacks report.
class LuaArmatureWrapper : public SGScriptListenerHandle
{
public:
    using SGScriptListenerHandle::SGScriptListenerHandle;

    // The wrapper comes back autoreleased, so whoever needs it beyond the current pool must hold
    // it, as keepWrapper does through the dictionary.
    static LuaArmatureWrapper* create(int handler)
    {
        auto* wrapper = new LuaArmatureWrapper(handler);
        wrapper->autorelease();
        return wrapper;
    }

    // The Lua function gets (armature, type, movementID), with the event type as a plain number; a
    // handler id of 0 means there is nothing to call.
    void movementEvent(SGArmature* armature, MovementEventType type, const char* movementID)
    {
        if (getHandler() == 0)
        {
            return;
        }
        SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
        const LuaStackTopScope scope(*stack);
        stack->pushSGObject(armature, "SGArmature");
        stack->pushInt(static_cast<int>(type));
        stack->pushString(movementID);
        stack->callFunctionByHandler(getHandler(), 3);
    }

    void frameEvent(SGBone* bone, const char* eventName, int originFrameIndex,
                    int currentFrameIndex)
    {
        if (getHandler() == 0)
        {
            return;
        }
        SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
        const LuaStackTopScope scope(*stack);
        stack->pushSGObject(bone, "SGBone");
        stack->pushString(eventName);
        stack->pushInt(originFrameIndex);
        stack->pushInt(currentFrameIndex);
        // The count says how many pushed values are arguments, so it has to change with the pushes
        // above: bone, name and two indices make 4.
        stack->callFunctionByHandler(getHandler(), 4);
    }

    void loadingProgress(float percent)
    {
        if (getHandler() == 0)
        {
            return;
        }
        SGLuaStack* stack = SGLuaEngine::sharedEngine()->getLuaStack();
        const LuaStackTopScope scope(*stack);
        stack->pushFloat(percent);
        stack->callFunctionByHandler(getHandler(), 1);
    }
};

// Keeps the wrapper in the animation's handler dictionary under the key, replacing the one
// kept before.
LuaArmatureWrapper* keepWrapper(lua_State* L, SGArmatureAnimation* animation, const char* key)
{
    // Index 2 is not checked here: callers run selfWithHandler first, which requires a function
    // there.
    LuaArmatureWrapper* wrapper = LuaArmatureWrapper::create(storeScriptHandler(L, 2));
    SGDictionary* handlers = animation->getScriptHandlerDict();
    // An animation without a dictionary gets one at its first registration; later ones share it,
    // and separate keys let a movement and a frame handler coexist.
    if (handlers == nullptr)
    {
        handlers = SGDictionary::create();
        animation->setScriptHandlerDict(handlers);
    }
    handlers->setObject(wrapper, key);
    return wrapper;
}

int setMovementEventCallFunc(lua_State* L)
{
    auto* animation =
        selfWithHandler<SGArmatureAnimation>(L, "SGArmatureAnimation", "setMovementEventCallFunc");
    LuaArmatureWrapper* wrapper = keepWrapper(L, animation, "moveEvent");
    // The cast callback must be paired with a LuaArmatureWrapper as target, since it points to a
    // member of that class.
    animation->setMovementEventCallFunc(
        wrapper,
        static_cast<extension::SEL_MovementEventCallFunc>(&LuaArmatureWrapper::movementEvent));
    return 0;
}

int setFrameEventCallFunc(lua_State* L)
{
    auto* animation =
        selfWithHandler<SGArmatureAnimation>(L, "SGArmatureAnimation", "setFrameEventCallFunc");
    LuaArmatureWrapper* wrapper = keepWrapper(L, animation, "frameEvent");
    animation->setFrameEventCallFunc(
        wrapper, static_cast<extension::SEL_FrameEventCallFunc>(&LuaArmatureWrapper::frameEvent));
    return 0;
}

// (configFilePath, function) or, tried first, (imagePath, plistPath, configFilePath, function).
int addArmatureFileInfoAsync(lua_State* L)
{
    ToluaArgs args(L, "addArmatureFileInfoAsyncCallFunc");
    const bool isLongForm =
        args.self("SGArmatureDataManager").string().string().string().function().matches();
    if (!isLongForm && !args.next().self("SGArmatureDataManager").string().function().matches())
    {
        return args.fail();
    }
    auto* manager = args.selfObject<SGArmatureDataManager>();
    const auto text = [&args](int index) { return std::string(args.textAt(index, "")); };
    const auto progress = static_cast<SGScheduleCallback>(&LuaArmatureWrapper::loadingProgress);
    // Created only after a form has matched, so a refused call stores no handler. Self is argument
    // 1: three strings put the function at 5, one string puts it at 3.
    LuaArmatureWrapper* wrapper =
        LuaArmatureWrapper::create(storeScriptHandler(L, isLongForm ? 5 : 3));
    if (isLongForm)
    {
        manager->addArmatureFileInfoAsync(text(2), text(3), text(4), wrapper, progress);
    }
    else
    {
        manager->addArmatureFileInfoAsync(text(2), wrapper, progress);
    }
    return 0;
}

} // namespace

void registerArmatureListeners(lua_State* L)
{
    addFunctionToClass(L, "SGArmatureAnimation", "setMovementEventCallFunc",
                       setMovementEventCallFunc);
    addFunctionToClass(L, "SGArmatureAnimation", "setFrameEventCallFunc", setFrameEventCallFunc);
    addFunctionToClass(L, "SGArmatureDataManager", "addArmatureFileInfoAsync",
                       addArmatureFileInfoAsync);
}

} // namespace engine2d
