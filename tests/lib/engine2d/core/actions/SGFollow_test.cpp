/*
 * Checks the follow action, which moves a layer so that one of its nodes stays in the middle of
 * the screen. Layers are placed by whole frames, and the results are compared with positions
 * worked out for a 480 by 320 screen.
 */
#include "core/actions/SGFollow.h"

#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

using namespace engine2d;
using engine2d::test::RuntimeTest;

namespace
{

class FollowTest : public RuntimeTest
{
};

// The layer goes to half the screen minus the node's position: (240 - 100, 160 - 100) is (140,
// 60). A boundary then clamps each axis: for x at 900, 240 - 900 = -660 becomes -480, and for x at
// 10, 230 becomes 0.
TEST_F(FollowTest, KeepsTheFollowedNodeCentredWithinTheBoundary)
{
    struct Case
    {
        const char* name;
        SGRect boundary;
        SGPoint followedAt;
        SGPoint expected; // the layer's position after one step
    };
    const Case cases[] = {
        {"no boundary centres the node", kSGRectZero, {100, 100}, {140, 60}},
        {"a boundary the size of the screen never moves the layer",
         {0, 0, 480, 320},
         {100, 100},
         {0, 0}},
        {"x is clamped to [-480, 0]", {0, 0, 960, 320}, {900, 100}, {-480, 0}},
        {"x inside the range", {0, 0, 960, 320}, {500, 100}, {-260, 0}},
        {"x at the other end", {0, 0, 960, 320}, {10, 100}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* layer = makeNode("layer");
        SGNode* hero = makeNode("hero");
        layer->addChild(hero);
        layer->onEnter();
        hero->setPosition(c.followedAt);
        SGFollow* follow = SGFollow::create(hero, c.boundary);
        EXPECT_EQ(follow->isBoundarySet(), !c.boundary.equals(kSGRectZero));

        // A copy follows the same node within the same boundary.
        auto* copy = static_cast<SGFollow*>(follow->copy());
        // This node is not the hero's parent, yet it must end at the same position, since the
        // action reads only the hero's own position.
        SGNode* other = makeNode("other");
        other->onEnter();
        layer->runAction(follow);
        other->runAction(copy);
        copy->release();
        runFrames(1, 0.25f);
        EXPECT_FLOAT_EQ(layer->getPositionX(), c.expected.x);
        EXPECT_FLOAT_EQ(layer->getPositionY(), c.expected.y);
        EXPECT_FLOAT_EQ(other->getPositionX(), c.expected.x);
        EXPECT_FLOAT_EQ(other->getPositionY(), c.expected.y);
        layer->onExit();
        other->onExit();
        layer->cleanup();
        other->cleanup();
    }
}

// Leaving the tree stops the hero from running, which makes the action done; the manager drops it
// in the next frame.
TEST_F(FollowTest, EndsWhenTheFollowedNodeLeavesTheRunningTree)
{
    SGNode* layer = makeNode("layer");
    SGNode* hero = makeNode("hero");
    layer->addChild(hero);
    layer->onEnter();
    layer->runAction(SGFollow::create(hero));
    runFrames(1, 0.25f);
    EXPECT_EQ(layer->numberOfRunningActions(), 1u);
    hero->removeFromParent();
    runFrames(1, 0.25f);
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);
    EXPECT_EQ(SGFollow::create(nullptr), nullptr);
    layer->onExit();
}

} // namespace
