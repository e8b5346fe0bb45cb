/*
 * Lets Lua scripts start the intro video and hear when it ends. The script function is held as a
 * handler id, and callEndHandler is the video's end listener while an id is set. It looks up the
 * engine at each end instead of keeping a Lua state.
 */
#include "app/video/lua/intro_video_lua.h"

#include "app/video/intro_video.h"
#include "core/base/SGScriptEngineHolder.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/binding_kit.h"

namespace app
{

namespace
{

int g_endHandler = -1;

// Calls the end handler on the running Lua engine; its stack is left as it was.
void callEndHandler()
{
    engine2d::SGScriptEngineProtocol* engine =
        engine2d::SGScriptEngineHolder::sharedHolder()->getScriptEngine();
    if (engine == nullptr || engine->getScriptType() != engine2d::kScriptTypeLua)
    {
        return;
    }
    engine2d::SGLuaStack* stack = static_cast<engine2d::SGLuaEngine*>(engine)->getLuaStack();
    lua_State* L = stack->getLuaState();
    const int top = lua_gettop(L);
    stack->callFunctionByHandler(g_endHandler, 0);
    lua_settop(L, top);
}

int playVideo(lua_State* L)
{
    playVideoWithName(engine2d::ScriptArgs(L).text(1));
    // Follows the play because the first play makes the shared player, and a title set before that
    // is lost.
    setVideoSkipTitle("点击跳过");
    return 0;
}

// Anything but a function clears the handler.
int setPlayVideoCallback(lua_State* L)
{
    // A copy, so that the stored id and the listener change together below.
    int handler = g_endHandler;
    engine2d::replaceScriptHandler(L, 1, handler, -1);
    setPlayVideoCallbackHandler(handler);
    return 0;
}

const engine2d::ScriptFunction kFunctions[] = {
    engine2d::guardedFunction<playVideo>("playVideo"),
    engine2d::guardedFunction<setPlayVideoCallback>("setPlayVideoCallback"),
};

} // namespace

void setPlayVideoCallbackHandler(int handler)
{
    g_endHandler = handler;
    setVideoEndListener(handler != -1 ? callEndHandler : nullptr);
}

int registerIntroVideoFunctions(lua_State* L)
{
    lua_getglobal(L, "qengine");
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_newtable(L);
        // lua_setglobal pops this copy, leaving the table on top for setFunctions.
        lua_pushvalue(L, -1);
        lua_setglobal(L, "qengine");
    }
    engine2d::setFunctions(L, kFunctions, engine2d::FunctionNaming::kNamed);
    lua_pop(L, 1);
    return 0;
}

} // namespace app
