/*
 * Checks tolua.cast on a node whose C++ class has no binding: a cast works for a bound class the
 * object really derives from and gives nil for the others. The node is pushed under its base name,
 * given a script field and then cast, while the test keeps its own reference until the end.
 */
#include "support/lua/LuaHostTest.h"

#include "core/node/SGNode.h"
#include "scripting/lua/kit/ownership.h"

#include <gtest/gtest.h>

namespace
{

// An engine class the bindings do not know: pushed as its bound base, it is a node by its
// run-time type only.
class UnboundNode : public engine2d::SGNode
{
};

using CheckedCastTest = engine2d_test::LuaHostTest;

TEST_F(CheckedCastTest, EngineObjectCastsToTheBoundClassesOfItsNativeClassOnly)
{
    auto* node = new UnboundNode();
    node->init();
    engine2d::pushEngineObject(L, node, "SGObject");
    lua_setglobal(L, "object");
    // Storing a field gives the object a peer table, whose value is read back after the casts.
    run("object.score = 7");
    ASSERT_EQ(eval("tolua.type(object)"), "SGObject");

    // A refused cast prints its reason, so stdout is captured around this one call.
    testing::internal::CaptureStdout();
    const std::string asSprite = eval("tolua.cast(object, 'SGSprite')");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(asSprite, "nil");
    EXPECT_NE(log.find("tolua.cast: the object is a SGNode, not a SGSprite"), std::string::npos)
        << log;

    EXPECT_EQ(eval("tolua.type(tolua.cast(object, 'SGNode'))"), "SGNode")
        << "a base of the native class, found by its run-time type";
    EXPECT_EQ(eval("object.score"), "7") << "the peer stays visible";
    EXPECT_EQ(eval("object:getTag()"), "-1") << "the node's methods reach the node";
    EXPECT_EQ(eval("tolua.cast(object, 'SGLayer')"), "nil");

    run("object = nil");
    node->release();
}

} // namespace
