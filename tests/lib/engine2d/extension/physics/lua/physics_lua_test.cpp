// Runs the physics module's script tests in the real script host.
#include "support/lua/LuaHostTest.h"

#include "core/base/SGAutoreleasePoolManager.h"

#include <gtest/gtest.h>

namespace
{

int drainAutoreleasePool(lua_State*)
{
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}

using PhysicsScripts = engine2d_test::LuaHostTest;

TEST_F(PhysicsScripts, Module)
{
    lua_register(L, "drain_autorelease_pool", drainAutoreleasePool);
    expectScriptPasses(ENGINE2D_PHYSICS_LUA_TEST_DIR "/physics_test.lua");
}

} // namespace
