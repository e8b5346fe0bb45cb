#pragma once

#include <gtest/gtest.h>

struct lua_State;

namespace engine2d_test
{

// Registers the native class "BridgeTest" that the bridge tests call:
//   ping                      void
//   describe: (and: and:)     text naming the type and value of each argument
//   echo:                     its argument back, as it came
//   result:                   a result of the kind named: "void", "bool", "int", "float",
//                             "double", "null", "object", "deep", "error", "throw"
//   call:                     calls the script function with that id, returns its result text
//   release:                  releases the function id, returns the new count
//   unregisterSelf            removes the class while it runs, returns 1
//   leaveStack                leaves values on the Lua stack, returns 7
void registerBridgeTestClass();

// Starts and ends each test with no registered class, no function ids handed out and no
// autorelease pools.
class BridgeTestBase : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace engine2d_test
