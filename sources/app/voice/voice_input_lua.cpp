/*
 * Registers global Lua functions that forward to ViEngineDelegate for recording and to
 * VoiceHandlers for storing callbacks.
 */
#include "app/voice/voice_input_lua.h"

#include "app/voice/ViEngineDelegate.h"

#include <lua.hpp>

namespace app
{

namespace
{

int viInit(lua_State*)
{
    ViEngineDelegate::getInstance();
    return 0;
}

// The handler is the last argument; no argument or a non-function leaves no handler.
template <VoiceHandlers::Kind kind>
int viSetHandler(lua_State* L)
{
    // For the arguments (x, f) the index is 2 and f is stored; an empty call passes 1, where no
    // function is found, so the old handler is just released.
    VoiceHandlers::replace(L, kind, lua_gettop(L) > 0 ? lua_gettop(L) : 1);
    return 0;
}

// getInstance makes the delegate if vi_init was not called, but recording still needs a successful
// onInit first.
int viStartRecord(lua_State*)
{
    ViEngineDelegate::getInstance().startRecord();
    return 0;
}

int viStopRecord(lua_State*)
{
    ViEngineDelegate::getInstance().stopRecord();
    return 0;
}

} // namespace

int registerVoiceInput(lua_State* L)
{
    lua_register(L, "vi_init", viInit);
    lua_register(L, "vi_setOnInit", viSetHandler<VoiceHandlers::kInit>);
    lua_register(L, "vi_setOnResponse", viSetHandler<VoiceHandlers::kResponse>);
    lua_register(L, "vi_setOnError", viSetHandler<VoiceHandlers::kError>);
    lua_register(L, "vi_startRecord", viStartRecord);
    lua_register(L, "vi_stopRecord", viStopRecord);
    return 0;
}

} // namespace app
