#include "effects/lua/qengine_lua.h"

#include "app/video/intro_video.h"
#include "core/actions/SGAction.h"
#include "core/log/DebugLogSink.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/textures/SGTextureCache.h"
#include "effects/node/CEffect.h"
#include "effects/node/EffectEventSink.h"
#include "effects/picani/CPicAniCache.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/ScriptArgs.h"
#include "scripting/lua/tolua_arg_check.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

namespace qkfx
{

namespace
{

const char* const kEffectType = "qengine.Effect";

// The arguments of a qengine function: effect objects, booleans, and engine nodes and actions
// checked against their script types.
class QengineArgs : public engine2d::ScriptArgs
{
public:
    using ScriptArgs::ScriptArgs;

    // The effect a method is called on: another value raises an argument error, an effect
    // object whose __gc already ran the self error.
    CEffect* self() const
    {
        auto** slot = static_cast<CEffect**>(luaL_testudata(state(), 1, kEffectType));
        if (slot == nullptr)
        {
            fail(1, kEffectType);
        }
        if (*slot == nullptr)
        {
            engine2d::raiseSelfError(state(), function());
        }
        return *slot;
    }

    bool boolean(int index) const
    {
        if (!lua_isboolean(state(), index))
        {
            fail(index, "boolean");
        }
        return lua_toboolean(state(), index) != 0;
    }

    float real(int index) const
    {
        return static_cast<float>(number(index));
    }

    int32_t optionalInt(int index) const
    {
        return isMissing(index) ? 0 : int32(index);
    }

    // An engine object of the usertype (or a subclass), null for nil.
    template <typename T> T* object(int index, const char* usertype) const
    {
        if (isMissing(index))
        {
            return nullptr;
        }
        tolua_Error error;
        if (!tolua_isusertype(state(), index, usertype, 0, &error))
        {
            fail(index, usertype);
        }
        return static_cast<T*>(tolua_tousertype(state(), index, nullptr));
    }
};

// Calls the script function an effect's listener id names with the event kind and the effect
// (as light userdata).
class ScriptPlayEvents : public EffectEventSink
{
public:
    void onPlayEvent(CEffect* effect, int listener, PlayEvent kind) override
    {
        engine2d::SGLuaEngine* engine = engine2d::SGLuaEngine::sharedEngine();
        if (engine == nullptr)
        {
            return;
        }
        engine2d::SGLuaStack* stack = engine->getLuaStack();
        lua_State* L = stack->getLuaState();
        // The call may come from inside a script function: its stack is left as it was.
        const int top = lua_gettop(L);
        stack->pushInt(kind);
        lua_pushlightuserdata(L, effect);
        stack->callFunctionByHandler(listener, 2);
        lua_settop(L, top);
    }
};

// ----- Effect methods

int effectInit(lua_State* L)
{
    QengineArgs args(L, "init");
    CEffect* effect = args.self();
    size_t size = 0;
    const char* file = args.text(2, size);
    auto* front = args.object<engine2d::SGNode>(3, "SGNode");
    auto* back = args.object<engine2d::SGNode>(4, "SGNode");
    lua_pushboolean(L, effect->init(file, front, back));
    return 1;
}

int effectPlay(lua_State* L)
{
    QengineArgs args(L, "play");
    CEffect* effect = args.self();
    effect->play(args.optionalInt(2));
    return 0;
}

template <void (CEffect::*Method)()> int effectCall(lua_State* L, const char* name)
{
    QengineArgs args(L, name);
    (args.self()->*Method)();
    return 0;
}

int effectStop(lua_State* L)
{
    return effectCall<&CEffect::stop>(L, "stop");
}

int effectPause(lua_State* L)
{
    return effectCall<&CEffect::pause>(L, "pause");
}

int effectResume(lua_State* L)
{
    return effectCall<&CEffect::resume>(L, "resume");
}

int effectRemoveFromParent(lua_State* L)
{
    return effectCall<&CEffect::removeFromParent>(L, "removeFromParent");
}

int effectStopAllActions(lua_State* L)
{
    QengineArgs args(L, "stopAllActions");
    args.self()->stopAllActions();
    return 0;
}

int effectRelease(lua_State* L)
{
    QengineArgs args(L, "release");
    CEffect* effect = args.self();
    effect->releaseChildren();
    const int previous = effect->setPlayEventHandler(-1);
    if (previous >= 0)
    {
        toluafix_release_function(L, previous);
    }
    effect->removeFromParent();
    return 0;
}

int effectGetPos(lua_State* L)
{
    QengineArgs args(L, "getPos");
    CEffect* effect = args.self();
    lua_pushnumber(L, effect->getPositionX());
    lua_pushnumber(L, effect->getPositionY());
    return 2;
}

int effectSetPos(lua_State* L)
{
    QengineArgs args(L, "setPos");
    CEffect* effect = args.self();
    const float x = args.real(2);
    effect->setPosition(x, args.real(3));
    return 0;
}

template <void (CEffect::*Setter)(float)> int effectSetFloat(lua_State* L, const char* name)
{
    QengineArgs args(L, name);
    CEffect* effect = args.self();
    (effect->*Setter)(args.real(2));
    return 0;
}

int effectSetPosX(lua_State* L)
{
    return effectSetFloat<&CEffect::setPositionX>(L, "setPosX");
}

int effectSetPosY(lua_State* L)
{
    return effectSetFloat<&CEffect::setPositionY>(L, "setPosY");
}

int effectSetScale(lua_State* L)
{
    return effectSetFloat<&CEffect::setScale>(L, "setScale");
}

int effectSetScaleX(lua_State* L)
{
    return effectSetFloat<&CEffect::setScaleX>(L, "setScaleX");
}

int effectSetScaleY(lua_State* L)
{
    return effectSetFloat<&CEffect::setScaleY>(L, "setScaleY");
}

int effectSetRotation(lua_State* L)
{
    return effectSetFloat<&CEffect::setRotation>(L, "setRotation");
}

int effectSetRotationX(lua_State* L)
{
    return effectSetFloat<&CEffect::setRotationX>(L, "setRotationX");
}

int effectSetRotationY(lua_State* L)
{
    return effectSetFloat<&CEffect::setRotationY>(L, "setRotationY");
}

int effectSetVisible(lua_State* L)
{
    QengineArgs args(L, "setVisible");
    CEffect* effect = args.self();
    effect->setVisible(args.boolean(2));
    return 0;
}

int effectAddTo(lua_State* L)
{
    QengineArgs args(L, "addTo");
    CEffect* effect = args.self();
    auto* parent = args.object<engine2d::SGNode>(2, "SGNode");
    const int32_t zOrder = args.optionalInt(3);
    if (parent != nullptr)
    {
        parent->addChild(effect, zOrder);
    }
    return 0;
}

int effectAddChild(lua_State* L)
{
    QengineArgs args(L, "addChild");
    CEffect* effect = args.self();
    auto* child = args.object<engine2d::SGNode>(2, "SGNode");
    const int32_t zOrder = args.optionalInt(3);
    if (child != nullptr)
    {
        effect->addChild(child, zOrder);
    }
    return 0;
}

int effectIsPlaying(lua_State* L)
{
    QengineArgs args(L, "isPlaying");
    lua_pushboolean(L, args.self()->isPlaying());
    return 1;
}

int effectAddPlayEventListener(lua_State* L)
{
    QengineArgs args(L, "addPlayEventListener");
    CEffect* effect = args.self();
    if (!lua_isfunction(L, 2))
    {
        return 0;
    }
    const int handler = toluafix_store_function(L, 2, 0);
    const int previous = effect->setPlayEventHandler(handler);
    if (previous >= 0)
    {
        toluafix_release_function(L, previous);
    }
    lua_pushinteger(L, handler);
    return 1;
}

int effectRunAction(lua_State* L)
{
    QengineArgs args(L, "runAction");
    CEffect* effect = args.self();
    if (auto* action = args.object<engine2d::SGAction>(2, "SGAction"))
    {
        effect->runAction(action);
    }
    return 0;
}

int effectStopAction(lua_State* L)
{
    QengineArgs args(L, "stopAction");
    CEffect* effect = args.self();
    if (auto* action = args.object<engine2d::SGAction>(2, "SGAction"))
    {
        effect->stopAction(action);
    }
    return 0;
}

int effectGc(lua_State* L)
{
    if (lua_gettop(L) != 1)
    {
        return luaL_error(L, "_obj_gc needs 1 args!");
    }
    auto** slot = static_cast<CEffect**>(luaL_checkudata(L, 1, kEffectType));
    if (*slot != nullptr)
    {
        (*slot)->release();
        *slot = nullptr;
    }
    return 0;
}

const luaL_Reg kEffectMethods[] = {
    {"init", effectInit},
    {"play", effectPlay},
    {"stop", effectStop},
    {"pause", effectPause},
    {"resume", effectResume},
    {"release", effectRelease},
    {"getPos", effectGetPos},
    {"setPos", effectSetPos},
    {"setPosX", effectSetPosX},
    {"setPosY", effectSetPosY},
    {"setScale", effectSetScale},
    {"setScaleX", effectSetScaleX},
    {"setScaleY", effectSetScaleY},
    {"setVisible", effectSetVisible},
    {"setRotation", effectSetRotation},
    {"setRotationX", effectSetRotationX},
    {"setRotationY", effectSetRotationY},
    {"removeFromParent", effectRemoveFromParent},
    {"addTo", effectAddTo},
    {"addChild", effectAddChild},
    {"isPlaying", effectIsPlaying},
    {"addPlayEventListener", effectAddPlayEventListener},
    {"runAction", effectRunAction},
    {"stopAction", effectStopAction},
    {"stopAllActions", effectStopAllActions},
    {nullptr, nullptr},
};

// ----- Module functions

int createEffect(lua_State* L)
{
    auto** slot = static_cast<CEffect**>(lua_newuserdata(L, sizeof(CEffect*)));
    *slot = new CEffect();
    luaL_getmetatable(L, kEffectType);
    lua_setmetatable(L, -2);
    return 1;
}

int dumpEffectInfo(lua_State* /*L*/)
{
    CPicAniCache::getInstance();
    return 0;
}

int removeUnusedEffectResource(lua_State* /*L*/)
{
    CPicAniCache::getInstance()->removeUnusedAnimation();
    return 0;
}

int removeUnusedTextures(lua_State* /*L*/)
{
    engine2d::SGTextureCache::sharedTextureCache()->removeUnusedTextures();
    return 0;
}

int printNothing(lua_State* /*L*/)
{
    return 0;
}

int writeToFile(lua_State* L)
{
    QengineArgs args(L, "writeToFile");
    engine2d::DebugLogSink::getInstance()->setWriteToFile(args.boolean(1));
    return 0;
}

int printToLabel(lua_State* L)
{
    QengineArgs args(L, "printToLabel");
    engine2d::DebugLogSink::getInstance()->setPrintToLabel(args.boolean(1));
    return 0;
}

int animationByName(lua_State* L)
{
    QengineArgs args(L, "animationByName");
    size_t size = 0;
    const char* file = args.text(1, size);
    const int32_t first = args.int32(2);
    const int32_t last = args.int32(3);
    const float fps = args.real(4);
    engine2d::SGAnimation* animation =
        CPicAniCache::getInstance()->animationByName(file, first, last, fps);
    engine2d::SGLuaEngine::sharedEngine()->getLuaStack()->pushSGObject(animation, "SGAnimation");
    return 1;
}

int playVideo(lua_State* L)
{
    QengineArgs args(L, "playVideo");
    size_t size = 0;
    const char* name = args.text(1, size);
    app::playVideoWithName(name);
    app::setVideoSkipTitle("点击跳过");
    return 0;
}

int setPlayVideoCallback(lua_State* L)
{
    const int previous = app::getPlayVideoCallbackHandler();
    if (previous != -1)
    {
        toluafix_release_function(L, previous);
    }
    app::setPlayVideoCallbackHandler(lua_isfunction(L, 1) ? toluafix_store_function(L, 1, 0) : -1);
    return 0;
}

const luaL_Reg kModuleFunctions[] = {
    {"createEffect", createEffect},
    {"dumpEffectInfo", dumpEffectInfo},
    {"removeUnusedEffectResource", removeUnusedEffectResource},
    {"removeUnusedTextures", removeUnusedTextures},
    {"print", printNothing},
    {"writeToFile", writeToFile},
    {"printToLabel", printToLabel},
    {"animationByName", animationByName},
    {"playVideo", playVideo},
    {"setPlayVideoCallback", setPlayVideoCallback},
    {nullptr, nullptr},
};

void setFunctions(lua_State* L, const luaL_Reg* functions)
{
    for (; functions->name != nullptr; ++functions)
    {
        lua_pushcfunction(L, functions->func);
        lua_setfield(L, -2, functions->name);
    }
}

} // namespace

int registerQengineModule(lua_State* L)
{
    static ScriptPlayEvents playEvents;
    EffectEventSink::install(&playEvents);

    luaL_newmetatable(L, kEffectType);
    lua_pushcfunction(L, effectGc);
    lua_setfield(L, -2, "__gc");
    lua_newtable(L);
    setFunctions(L, kEffectMethods);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);

    lua_newtable(L);
    setFunctions(L, kModuleFunctions);
    lua_setglobal(L, "qengine");
    return 1;
}

} // namespace qkfx
