// Voice input in the real script host: voice_input_test.lua beside this file, over the
// simulated speech engine driven by the frame loop.
#include "app/voice/SimulatedSpeechEngine.h"
#include "app/voice/ViEngineDelegate.h"
#include "app/voice/lua/VoiceHandlers.h"
#include "app/voice/lua/voice_input_lua.h"
#include "support/lua/LuaFrameHostTest.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <fstream>

namespace
{

// speech_simulation{init = bool, response = text, error = text, delay = seconds}.
int speechSimulation(lua_State* L)
{
    app::SpeechSimulation simulation;
    lua_getfield(L, 1, "init");
    simulation.isInitSucceeding = lua_isnil(L, -1) || lua_toboolean(L, -1) != 0;
    lua_getfield(L, 1, "response");
    if (lua_isstring(L, -1))
    {
        simulation.response = lua_tostring(L, -1);
    }
    lua_getfield(L, 1, "error");
    if (lua_isstring(L, -1))
    {
        simulation.error = lua_tostring(L, -1);
    }
    lua_getfield(L, 1, "delay");
    simulation.delaySeconds = static_cast<float>(luaL_optnumber(L, -1, 0.05));
    app::SimulatedSpeechEngine::setSimulation(simulation);
    return 0;
}

// recording_path(): the recording of the last start; recording_exists(path).
int recordingPath(lua_State* L)
{
    lua_pushstring(L, app::ViEngineDelegate::hasInstance()
                          ? app::ViEngineDelegate::getInstance().getAudioFilePath().c_str()
                          : "");
    return 1;
}

int recordingExists(lua_State* L)
{
    std::error_code error;
    lua_pushboolean(L, std::filesystem::exists(luaL_checkstring(L, 1), error) ? 1 : 0);
    return 1;
}

// voice_reset(): a new process's voice input (no engine, no handlers).
int voiceReset(lua_State*)
{
    app::ViEngineDelegate::destroyInstance();
    app::VoiceHandlers::reset();
    return 0;
}

// voice_handler_ref(kind): the registry reference of a handler (0 init, 1 response, 2 error).
int voiceHandlerRef(lua_State* L)
{
    lua_pushinteger(L, app::VoiceHandlers::getReference(
                           static_cast<app::VoiceHandlers::Kind>(luaL_checkinteger(L, 1))));
    return 1;
}

class VoiceInputScriptTest : public engine2d_test::LuaFrameHostTest
{
protected:
    void SetUp() override
    {
        LuaFrameHostTest::SetUp();
        app::registerVoiceInput(L);
        lua_register(L, "speech_simulation", speechSimulation);
        lua_register(L, "recording_path", recordingPath);
        lua_register(L, "recording_exists", recordingExists);
        lua_register(L, "voice_reset", voiceReset);
        lua_register(L, "voice_handler_ref", voiceHandlerRef);
    }

    void TearDown() override
    {
        app::ViEngineDelegate::destroyInstance();
        app::VoiceHandlers::reset();
        app::SimulatedSpeechEngine::setSimulation({});
        LuaFrameHostTest::TearDown();
    }
};

TEST_F(VoiceInputScriptTest, Scripts)
{
    expectScriptPasses(APP_VOICE_TEST_DIR, "voice_input_test.lua");
}

} // namespace
