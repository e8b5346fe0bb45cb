/*
 * Lets Lua scripts create and drive effects. registerQengineModule sets up the object type and the
 * global table; createEffect then gives a script a handle, and each method turns that handle back
 * into a CEffect and forwards its arguments. Events travel the other way: an effect stores only a
 * listener id, and ScriptPlayEvents uses it to call the Lua function. An id belongs to the effect
 * that stores it and has to be released when it is replaced or cleared.
 */
#include "effects/lua/qengine_lua.h"

#include "core/actions/SGAction.h"
#include "core/log/DebugLogSink.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/textures/SGTextureCache.h"
#include "effects/node/CEffect.h"
#include "effects/node/EffectEventSink.h"
#include "effects/picani/CPicAniCache.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/binding_kit.h"

namespace qkfx
{

namespace
{

using engine2d::ScriptArgs;

// Creation, registration and the self checks all use this one name, so a handle is recognised as
// an effect only while they agree.
const char kEffectType[] = "qengine.Effect";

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
        // Light userdata holds no reference, so the listener gets the effect's identity and not
        // something that keeps it alive.
        lua_pushlightuserdata(L, effect);
        // The 2 must match the number of values pushed just above: the kind, then the effect.
        stack->callFunctionByHandler(listener, 2);
        lua_settop(L, top);
    }
};

// Replaces the effect's play-event handler, releasing the one it had.
void replacePlayEventHandler(lua_State* L, CEffect* effect, int handler)
{
    // The new id is stored before the old one is released, so the effect does not point at a
    // released function in between. Passing -1 just clears the listener.
    const int previous = effect->setPlayEventHandler(handler);
    // A negative id means no listener was set, so there is nothing to release.
    if (previous >= 0)
    {
        toluafix_release_function(L, previous);
    }
}

// ----- Effect methods. Their errors name them as registered; a self that is no effect raises
// an argument error naming the effect type, an effect whose __gc already ran the self error.

int effectInit(lua_State* L)
{
    const ScriptArgs args(L);
    CEffect* effect = args.handleSelf<CEffect>(kEffectType);
    const char* file = args.text(2);
    // Either parent may be nil. That layer then stays where it is, which for a new effect means
    // the effect itself.
    auto* front = args.toluaObject<engine2d::SGNode>(3, "SGNode", true);
    auto* back = args.toluaObject<engine2d::SGNode>(4, "SGNode", true);
    lua_pushboolean(L, effect->init(file, front, back));
    return 1;
}

int effectPlay(lua_State* L)
{
    const ScriptArgs args(L);
    CEffect* effect = args.handleSelf<CEffect>(kEffectType);
    // Without an argument the count is 0, which selects the description's own loop count; play(3)
    // asks for three periods and play(-1) runs until stopped.
    effect->play(args.optInt32(2, 0));
    return 0;
}

// Wraps a CEffect method that takes and returns nothing. The method is a template argument, so
// each one gets its own plain Lua function; virtual methods still dispatch to the override.
template <void (CEffect::*Method)()> int effectCall(lua_State* L)
{
    (ScriptArgs(L).handleSelf<CEffect>(kEffectType)->*Method)();
    return 0;
}

// CEffect does not declare stopAllActions itself, so its member pointer has a base class's type
// and cannot be passed to effectCall.
int effectStopAllActions(lua_State* L)
{
    ScriptArgs(L).handleSelf<CEffect>(kEffectType)->stopAllActions();
    return 0;
}

int effectRelease(lua_State* L)
{
    CEffect* effect = ScriptArgs(L).handleSelf<CEffect>(kEffectType);
    // This comes before the listener is cleared, because it stops the effect and a playing effect
    // reports that stop to its listener. The stop inside removeFromParent then finds nothing
    // playing and sends no second event.
    effect->releaseChildren();
    replacePlayEventHandler(L, effect, -1);
    // Only the parent's hold on the effect ends here; the script's handle keeps its own reference
    // until __gc.
    effect->removeFromParent();
    return 0;
}

int effectGetPos(lua_State* L)
{
    CEffect* effect = ScriptArgs(L).handleSelf<CEffect>(kEffectType);
    return engine2d::pushPair(L, effect->getPositionX(), effect->getPositionY());
}

int effectSetPos(lua_State* L)
{
    const ScriptArgs args(L);
    CEffect* effect = args.handleSelf<CEffect>(kEffectType);
    // x is read in its own statement because C++ does not fix the order in which call arguments
    // are evaluated; this way a bad x is reported before a bad y.
    const float x = args.real(2);
    effect->setPosition(x, args.real(3));
    return 0;
}

// Wraps a CEffect setter that takes one float. The setters passed in are CEffect's overrides, so
// layers placed under other parents follow the change too.
template <void (CEffect::*Setter)(float)> int effectSetFloat(lua_State* L)
{
    const ScriptArgs args(L);
    CEffect* effect = args.handleSelf<CEffect>(kEffectType);
    (effect->*Setter)(args.real(2));
    return 0;
}

int effectSetVisible(lua_State* L)
{
    const ScriptArgs args(L);
    CEffect* effect = args.handleSelf<CEffect>(kEffectType);
    effect->setVisible(args.boolean(2));
    return 0;
}

// addTo(nil) and addChild(nil) do nothing.
int effectAddTo(lua_State* L)
{
    const ScriptArgs args(L);
    CEffect* effect = args.handleSelf<CEffect>(kEffectType);
    auto* parent = args.toluaObject<engine2d::SGNode>(2, "SGNode", true);
    const int32_t zOrder = args.optInt32(3, 0);
    if (parent != nullptr)
    {
        // The parent takes its own reference, so an attached effect stays alive even after its Lua
        // handle is collected.
        parent->addChild(effect, zOrder);
    }
    return 0;
}

int effectAddChild(lua_State* L)
{
    const ScriptArgs args(L);
    CEffect* effect = args.handleSelf<CEffect>(kEffectType);
    auto* child = args.toluaObject<engine2d::SGNode>(2, "SGNode", true);
    const int32_t zOrder = args.optInt32(3, 0);
    if (child != nullptr)
    {
        effect->addChild(child, zOrder);
    }
    return 0;
}

int effectIsPlaying(lua_State* L)
{
    lua_pushboolean(L, ScriptArgs(L).handleSelf<CEffect>(kEffectType)->isPlaying());
    return 1;
}

// Returns the new handler id; a non-function changes nothing and returns nothing.
int effectAddPlayEventListener(lua_State* L)
{
    CEffect* effect = ScriptArgs(L).handleSelf<CEffect>(kEffectType);
    // Tested before anything is stored, so a wrong argument leaves the current listener in place.
    if (!lua_isfunction(L, 2))
    {
        return 0;
    }
    // The id returned here stands for the function from now on: the effect stores it, and
    // replacePlayEventHandler releases it later.
    const int handler = engine2d::storeScriptHandler(L, 2);
    replacePlayEventHandler(L, effect, handler);
    lua_pushinteger(L, handler);
    return 1;
}

// runAction(nil) and stopAction(nil) do nothing.
int effectRunAction(lua_State* L)
{
    const ScriptArgs args(L);
    CEffect* effect = args.handleSelf<CEffect>(kEffectType);
    if (auto* action = args.toluaObject<engine2d::SGAction>(2, "SGAction", true))
    {
        effect->runAction(action);
    }
    return 0;
}

int effectStopAction(lua_State* L)
{
    const ScriptArgs args(L);
    CEffect* effect = args.handleSelf<CEffect>(kEffectType);
    if (auto* action = args.toluaObject<engine2d::SGAction>(2, "SGAction", true))
    {
        effect->stopAction(action);
    }
    return 0;
}

// Scripts may call __gc themselves: it takes exactly the effect and releases it once.
int effectGc(lua_State* L)
{
    if (lua_gettop(L) != 1)
    {
        return luaL_error(L, "_obj_gc needs 1 args!");
    }
    // Raises a Lua error and does not return for a value of another type, so releaseHandle gets
    // nothing but an effect handle.
    luaL_checkudata(L, 1, kEffectType);
    engine2d::releaseHandle(L, 1);
    return 0;
}

// The strings are the names scripts call, so changing one breaks scripts. "release" maps to
// effectRelease, which takes the effect apart, and not to the reference-counting release of the
// base object.
const engine2d::ScriptFunction kEffectMethods[] = {
    engine2d::guardedFunction<effectInit>("init"),
    engine2d::guardedFunction<effectPlay>("play"),
    engine2d::guardedFunction<effectCall<&CEffect::stop>>("stop"),
    engine2d::guardedFunction<effectCall<&CEffect::pause>>("pause"),
    engine2d::guardedFunction<effectCall<&CEffect::resume>>("resume"),
    engine2d::guardedFunction<effectRelease>("release"),
    engine2d::guardedFunction<effectGetPos>("getPos"),
    engine2d::guardedFunction<effectSetPos>("setPos"),
    engine2d::guardedFunction<effectSetFloat<&CEffect::setPositionX>>("setPosX"),
    engine2d::guardedFunction<effectSetFloat<&CEffect::setPositionY>>("setPosY"),
    engine2d::guardedFunction<effectSetFloat<&CEffect::setScale>>("setScale"),
    engine2d::guardedFunction<effectSetFloat<&CEffect::setScaleX>>("setScaleX"),
    engine2d::guardedFunction<effectSetFloat<&CEffect::setScaleY>>("setScaleY"),
    engine2d::guardedFunction<effectSetVisible>("setVisible"),
    engine2d::guardedFunction<effectSetFloat<&CEffect::setRotation>>("setRotation"),
    engine2d::guardedFunction<effectSetFloat<&CEffect::setRotationX>>("setRotationX"),
    engine2d::guardedFunction<effectSetFloat<&CEffect::setRotationY>>("setRotationY"),
    engine2d::guardedFunction<effectCall<&CEffect::removeFromParent>>("removeFromParent"),
    engine2d::guardedFunction<effectAddTo>("addTo"),
    engine2d::guardedFunction<effectAddChild>("addChild"),
    engine2d::guardedFunction<effectIsPlaying>("isPlaying"),
    engine2d::guardedFunction<effectAddPlayEventListener>("addPlayEventListener"),
    engine2d::guardedFunction<effectRunAction>("runAction"),
    engine2d::guardedFunction<effectStopAction>("stopAction"),
    engine2d::guardedFunction<effectStopAllActions>("stopAllActions"),
};

// Registered without guardedFunction, which is why effectGc checks its own arguments.
const engine2d::ScriptFunction kEffectMetamethods[] = {{"__gc", effectGc}};

// ----- Module functions

// The new effect belongs to its handle.
int createEffect(lua_State* L)
{
    auto* effect = new CEffect();
    // The handle must take its reference before the one from new is dropped; in the other order
    // the effect would be destroyed before the script got it.
    engine2d::pushHandle(L, effect, kEffectType);
    effect->release();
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

// Scripts may call qengine.print with arguments; they are not read and nothing is returned.
int printNothing(lua_State* /*L*/)
{
    return 0;
}

int writeToFile(lua_State* L)
{
    // Module functions have no self, so their first argument is at index 1, where the effect
    // methods have the handle.
    engine2d::DebugLogSink::getInstance()->setWriteToFile(ScriptArgs(L).boolean(1));
    return 0;
}

int printToLabel(lua_State* L)
{
    engine2d::DebugLogSink::getInstance()->setPrintToLabel(ScriptArgs(L).boolean(1));
    return 0;
}

int animationByName(lua_State* L)
{
    const ScriptArgs args(L);
    // The arguments are the file, the first and last frame and the frame rate, read one by one so
    // that the leftmost bad one is reported.
    const char* file = args.text(1);
    const int32_t first = args.int32(2);
    const int32_t last = args.int32(3);
    const float fps = args.real(4);
    // The result is pushed as an engine object of type SGAnimation, not as a handle of this
    // module, so kEffectMethods do not apply to it.
    engine2d::pushEngineObject(
        L, CPicAniCache::getInstance()->animationByName(file, first, last, fps), "SGAnimation");
    return 1;
}

const engine2d::ScriptFunction kModuleFunctions[] = {
    engine2d::guardedFunction<createEffect>("createEffect"),
    engine2d::guardedFunction<dumpEffectInfo>("dumpEffectInfo"),
    engine2d::guardedFunction<removeUnusedEffectResource>("removeUnusedEffectResource"),
    engine2d::guardedFunction<removeUnusedTextures>("removeUnusedTextures"),
    engine2d::guardedFunction<printNothing>("print"),
    engine2d::guardedFunction<writeToFile>("writeToFile"),
    engine2d::guardedFunction<printToLabel>("printToLabel"),
    engine2d::guardedFunction<animationByName>("animationByName"),
};

} // namespace

int registerQengineModule(lua_State* L)
{
    // Static because the sink is installed by pointer and effects call it long after this function
    // has returned.
    static ScriptPlayEvents playEvents;
    EffectEventSink::install(&playEvents);

    // The type is registered before the global table, so createEffect cannot be reached while its
    // metatable is missing.
    engine2d::registerMetatableClass(
        L, {kEffectType, engine2d::MetatableKind::kHandle, kEffectMethods,
            engine2d::FunctionNaming::kNamed, nullptr, nullptr, kEffectMetamethods});
    engine2d::setGlobalTable(L, "qengine", kModuleFunctions, engine2d::FunctionNaming::kNamed);
    return 1;
}

} // namespace qkfx
