// Runs the qengine module's script tests in the real script host.
#include "sources/effects/effect_fixture.h"

#include "support/lua/LuaScriptRunner.h"

#include <gtest/gtest.h>

namespace
{

using QengineScripts = effects_test::EffectTest;

TEST_F(QengineScripts, Module)
{
    engine2d_test::LuaScriptRunner(stack).expectScriptPasses(
        EFFECTS_LUA_TEST_DIR "/qengine_test.lua", folder.getPath());
}

TEST_F(QengineScripts, BadCallsNameTheirFunction)
{
    engine2d_test::LuaScriptRunner(stack).expectScriptPasses(
        EFFECTS_LUA_TEST_DIR "/qengine_bad_calls_test.lua", folder.getPath());
}

} // namespace
