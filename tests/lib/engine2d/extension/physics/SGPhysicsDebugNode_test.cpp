#include "extension/physics/SGPhysicsDebugNode.h"

#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsWorld.h"

#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

// Half-alpha debug colours over the black frame (the draw node weights colours by alpha).
constexpr Rgba8 kGreyOnBlack = {63, 63, 63, 255};
constexpr Rgba8 kRedOnBlack = {127, 0, 0, 255};
constexpr Rgba8 kBlack = {0, 0, 0, 255};

// A world held by the test, without gravity, and its debug node in the running scene.
class PhysicsDebugNodeTest : public SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        world = SGPhysicsWorld::create();
        world->retain();
        node = world->createDebugNode();
        ASSERT_NE(node, nullptr);
        scene->addChild(node);
    }

    void TearDown() override
    {
        if (world != nullptr)
        {
            world->release();
        }
        SpriteSceneTest::TearDown();
    }

    SGPhysicsWorld* world = nullptr;
    SGPhysicsDebugNode* node = nullptr;
};

TEST_F(PhysicsDebugNodeTest, DrawsTheWorldAsItIsEachFrame)
{
    SGPhysicsBody* ground = world->createBoxBody(0.0f, 40.0f, 40.0f);
    ground->setPosition(30.0f, 30.0f);
    SGPhysicsBody* ball = world->createCircleBody(1.0f, 10.0f, 0.0f, 0.0f);
    ball->setPosition(90.0f, 90.0f);
    drawFrame();

    EXPECT_TRUE(pixelNear(30, 30, kGreyOnBlack)) << "a static box is grey";
    EXPECT_TRUE(pixelNear(90, 84, kRedOnBlack)) << "a moving ball is red";
    EXPECT_TRUE(pixelNear(90, 110, kBlack));
    // The rotation line from the centre to the rim lies over the disc.
    const Rgba8 line = readPixel(95, 90);
    EXPECT_GT(line.r, kRedOnBlack.r + 20) << line;

    ball->setPosition(90.0f, 40.0f);
    drawFrame();
    EXPECT_TRUE(pixelNear(90, 84, kBlack)) << "the last frame's geometry is gone";
    EXPECT_TRUE(pixelNear(90, 34, kRedOnBlack));
    EXPECT_EQ(node->getVertexCount(), 0);
}

TEST_F(PhysicsDebugNodeTest, DrawsNothingOnceItsWorldIsDestroyed)
{
    world->createBoxBody(0.0f, 200.0f, 200.0f);
    // A second node, held by no one, goes with the frame's pool before the world does: the
    // world must not reach it when it goes.
    ASSERT_NE(world->createDebugNode(), nullptr);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, kGreyOnBlack));

    world->release();
    world = nullptr;
    EXPECT_EQ(node->getWorld(), nullptr);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, kBlack));
}

} // namespace
