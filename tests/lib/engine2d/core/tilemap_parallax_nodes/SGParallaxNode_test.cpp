/*
 * Checks how SGParallaxNode places children that each have a ratio and an offset. A visit compares
 * the node's absolute position, parents included, with the last one and moves the children when it
 * has changed. The point objects in the parallax array hold each child's ratio and offset, so
 * adding and removing children has to keep that array in step with the child list.
 */
#include "core/tilemap_parallax_nodes/SGParallaxNode.h"
#include "core/tilemap_parallax_nodes/SGPointObject.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

namespace engine2d_test
{
namespace
{

using namespace engine2d;

class ParallaxNodeTest : public test::RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        root = makeNode("root");
        parallax = makeNode<SGParallaxNode>("parallax");
        root->addChild(parallax);
        still = makeNode("still");
        half = makeNode("half");
        full = makeNode("full");
        // The arguments after the child are z order, ratio and offset. Ratio 0 keeps a child fixed
        // on screen, 1 moves it fully with the node.
        parallax->addChild(still, 0, SGPoint(0, 0), SGPoint(5, 6));
        parallax->addChild(half, 1, SGPoint(0.5f, 0.5f), SGPoint(0, 0));
        parallax->addChild(full, 2, SGPoint(1, 1), SGPoint(0, 10));
    }

    static void expectAt(SGNode* node, float x, float y)
    {
        EXPECT_FLOAT_EQ(node->getPosition().x, x);
        EXPECT_FLOAT_EQ(node->getPosition().y, y);
    }

    SGNode* root = nullptr;
    SGParallaxNode* parallax = nullptr;
    SGNode* still = nullptr;
    SGNode* half = nullptr;
    SGNode* full = nullptr;
};

TEST_F(ParallaxNodeTest, ChildrenFollowTheirShareOfTheAbsoluteMovement)
{
    parallax->setPosition(SGPoint(20, 40));
    root->visit();
    // Positions are relative to the node, which has moved by (20, 40) on screen.
    expectAt(still, 5 - 20, 6 - 40);
    // Each position is −movement + movement × ratio + offset: −20 + 20 × 0.5 = −10 and −40 + 40 ×
    // 0.5 = −20.
    expectAt(half, -10, -20);
    expectAt(full, 0, 10);

    // Moving the parent moves the children just as well.
    root->setPosition(SGPoint(100, 0));
    root->visit();
    // The absolute movement is now (100 + 20, 40).
    expectAt(still, 5 - 120, 6 - 40);
    expectAt(half, -60, -20);
    expectAt(full, 0, 10);

    // Without movement a visit leaves positions set elsewhere alone.
    half->setPosition(SGPoint(1, 2));
    root->visit();
    expectAt(half, 1, 2);
}

TEST_F(ParallaxNodeTest, AddingPlacesTheChildAndTheFirstVisitAtTheStartPositionKeepsIt)
{
    auto* node = makeNode<SGParallaxNode>("start");
    node->setPosition(SGPoint(-100, -100));
    SGNode* child = makeNode("child");
    child->setTag(7);
    node->addChild(child, 3, SGPoint(0.5f, 2), SGPoint(1, 1));
    // Adding uses position × ratio + offset: −100 × 0.5 + 1 = −49 and −100 × 2 + 1 = −199.
    expectAt(child, -49, -199);
    EXPECT_EQ(child->getTag(), 7);
    EXPECT_EQ(child->getZOrder(), 3);
    node->visit();
    // Had the visit taken the start position for a movement, the child would now be at (51, −99).
    expectAt(child, -49, -199);
}

TEST_F(ParallaxNodeTest, RemovalDropsThePointObjects)
{
    EXPECT_EQ(parallax->getParallaxArray()->count, 3u);
    parallax->removeChild(half, true);
    EXPECT_EQ(parallax->getParallaxArray()->count, 2u);
    // The object of the last child moves down from index 2 to fill the gap.
    EXPECT_EQ(static_cast<SGPointObject*>(parallax->getParallaxArray()->elements[1])->getChild(),
              full);

    // A child added without a ratio has no point object; removing it removes only the child.
    SGNode* plain = makeNode("plain");
    // The qualified call goes past the parallax overloads straight to the base class, which knows
    // no point objects.
    parallax->SGNode::addChild(plain, 4, 4);
    parallax->removeChild(plain, true);
    EXPECT_EQ(parallax->getParallaxArray()->count, 2u);
    EXPECT_EQ(parallax->getChildrenCount(), 2u);

    // Called on the parallax node itself without ratio and offset, this adds no child.
    parallax->addChild(plain, 1u, 9);
    EXPECT_EQ(parallax->getChildrenCount(), 2u);

    parallax->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parallax->getParallaxArray()->count, 0u);
    EXPECT_EQ(parallax->getChildrenCount(), 0u);
    parallax->setPosition(SGPoint(3, 3));
    // A movement with an empty array must still be visited without trouble.
    root->visit();
}

} // namespace
} // namespace engine2d_test
