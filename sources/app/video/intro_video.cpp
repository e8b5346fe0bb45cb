#include "app/video/intro_video.h"

#include "app/video/QVVideoPlayer.h"
#include "core/director/SGDirector.h"
#include "core/base/SGScriptEngineHolder.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"

#include <lua.hpp>

namespace app
{

namespace
{

int g_endHandler = -1;

} // namespace

void playVideoWithName(const char* name)
{
    const engine2d::SGSize visible = engine2d::SGDirector::sharedDirector()->getVisibleSize();
    QVVideoPlayerImpl::playMP4WithName(name != nullptr ? name : "",
                                       engine2d::SGRect(0, 0, visible.width * 0.5f,
                                                        visible.height * 0.5f));
}

void setVideoSkipTitle(const char* title)
{
    QVVideoPlayerImpl::setSkipTitle(title != nullptr ? title : "");
}

void setPlayVideoCallbackHandler(int handler)
{
    g_endHandler = handler;
}

int getPlayVideoCallbackHandler()
{
    return g_endHandler;
}

void onPlayVideoFinished()
{
    if (g_endHandler == -1)
    {
        return;
    }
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

} // namespace app
