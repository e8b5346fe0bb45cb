// Runs the physics module's script tests in the real script host.
#include "support/lua/LuaHostTest.h"

#include <gtest/gtest.h>

namespace
{

using PhysicsScripts = engine2d_test::LuaHostTest;

TEST_F(PhysicsScripts, Module)
{
    expectScriptPasses(ENGINE2D_PHYSICS_LUA_TEST_DIR "/physics_test.lua");
}

} // namespace
