/*
 * Exposes voice input to Lua in both directions. Calls from scripts go to ViEngineDelegate or
 * store a function in VoiceHandlers, while engine outcomes come back through the installed
 * ScriptVoiceListener, which calls the stored function of the matching kind. A script should set
 * its handlers before vi_init, because an outcome that finds no handler is dropped.
 */
#include "app/voice/lua/voice_input_lua.h"

#include "app/voice/ViEngineDelegate.h"
#include "app/voice/VoiceInputListener.h"
#include "app/voice/lua/VoiceHandlers.h"
#include "scripting/lua/kit/binding_kit.h"

namespace app
{

namespace
{

// Hands the voice input's outcomes to the scripts' handlers.
class ScriptVoiceListener : public VoiceInputListener
{
public:
    void onVoiceInit(bool isReady) override
    {
        VoiceHandlers::callWithBoolean(VoiceHandlers::kInit, isReady);
    }
    void onVoiceResponse(const std::string& json) override
    {
        VoiceHandlers::callWithString(VoiceHandlers::kResponse, json);
    }
    void onVoiceError(const std::string& json) override
    {
        VoiceHandlers::callWithString(VoiceHandlers::kError, json);
    }
};

// The call is made for its side effect: the first one constructs the delegate and with it the
// engine.
int viInit(lua_State*)
{
    ViEngineDelegate::getInstance();
    return 0;
}

// The handler is the last argument; no argument or a non-function leaves no handler.
template <VoiceHandlers::Kind kind> int viSetHandler(lua_State* L)
{
    // With two arguments the top is 2, so the second is taken; with none, index 1 holds no
    // function and the handler is cleared.
    VoiceHandlers::replace(L, kind, lua_gettop(L) > 0 ? lua_gettop(L) : 1);
    return 0;
}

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

const engine2d::ScriptFunction kFunctions[] = {
    {"vi_init", viInit},
    {"vi_setOnInit", viSetHandler<VoiceHandlers::kInit>},
    {"vi_setOnResponse", viSetHandler<VoiceHandlers::kResponse>},
    {"vi_setOnError", viSetHandler<VoiceHandlers::kError>},
    {"vi_startRecord", viStartRecord},
    {"vi_stopRecord", viStopRecord},
};

} // namespace

int registerVoiceInput(lua_State* L)
{
    // Static because install keeps only the pointer, which must stay valid after this function
    // returns.
    static ScriptVoiceListener listener;
    VoiceInputListener::install(&listener);
    engine2d::setGlobalFunctions(L, kFunctions);
    return 0;
}

} // namespace app
