// The game shell's own script functions in the real script host: the configuration stream
// class, the random, pak and voice-input functions, run by app_bad_calls_test.lua.
#include "app/lua/file_octets_stream_lua.h"
#include "app/lua/pak_lua.h"
#include "app/lua/random_lua.h"
#include "app/voice/ViEngineDelegate.h"
#include "app/voice/lua/VoiceHandlers.h"
#include "app/voice/lua/voice_input_lua.h"
#include "support/lua/LuaHostTest.h"

#include <gtest/gtest.h>

namespace
{

class AppScriptTest : public engine2d_test::LuaHostTest
{
protected:
    void SetUp() override
    {
        LuaHostTest::SetUp();
        app::registerFileOctetsStream(L);
        app::registerRandomFunctions(L);
        app::registerPakFunctions(L);
        app::registerVoiceInput(L);
    }

    void TearDown() override
    {
        app::ViEngineDelegate::destroyInstance();
        app::VoiceHandlers::reset();
        LuaHostTest::TearDown();
    }
};

TEST_F(AppScriptTest, BadCallsNameTheirFunction)
{
    expectScriptPasses(APP_LUA_TEST_DIR "/app_bad_calls_test.lua");
}

} // namespace
