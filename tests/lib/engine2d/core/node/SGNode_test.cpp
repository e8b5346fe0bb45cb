/*
 * Checks a scene tree node from drawing order, transforms and cascaded colours to life-cycle
 * events, scheduling, touches and changes made to the tree while it is being walked. Most tests
 * build a small tree and compare a text log: drawn nodes add their names to the fixture's list
 * during a visit, and nodes passed to listen report their events through takeEvents. Transform
 * tests compare the matrices a node builds, or the model-view matrix that a draw hook copies in
 * the middle of a visit. Time moves only by runFrames, so the scheduling results can be worked out
 * frame by frame.
 */
#include "core/node/SGNode.h"

#include "core/actions/SGScaleTo.h"
#include "core/base/SGArray.h"
#include "core/config/SGCamera.h"
#include "core/math/Mat4.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::joinLines;
using engine2d::test::RuntimeTest;

namespace
{

// A node that writes its name into a shared list when it draws, and can run a hook then.
class DrawnNode : public SGNode
{
public:
    // The list is held by reference and must outlive the node.
    DrawnNode(std::vector<std::string>& drawn, std::string name)
        : m_drawn(drawn), m_name(std::move(name))
    {
    }

    void draw() override
    {
        // Recorded before the hook runs, because a hook may change the tree or take this very node
        // out of it.
        m_drawn.push_back(m_name);
        if (onDraw)
        {
            onDraw();
        }
    }

    std::function<void()> onDraw;

private:
    std::vector<std::string>& m_drawn;
    std::string m_name;
};

// A node with a member callback for the scheduler.
class TickingNode : public SGNode
{
public:
    // Keeps the time passed to each call, so a test can check how often the callback ran and with
    // what interval.
    void tick(float seconds)
    {
        ticks.push_back(seconds);
    }

    std::vector<float> ticks;
};

// Compares with a small tolerance, since the sine, cosine and tangent behind some expected values
// are not exact in float.
void expectTransform(const SGAffineTransform& t, const SGAffineTransform& expected)
{
    constexpr float kTolerance = 1e-5f;
    EXPECT_NEAR(t.a, expected.a, kTolerance);
    EXPECT_NEAR(t.b, expected.b, kTolerance);
    EXPECT_NEAR(t.c, expected.c, kTolerance);
    EXPECT_NEAR(t.d, expected.d, kTolerance);
    EXPECT_NEAR(t.tx, expected.tx, kTolerance);
    EXPECT_NEAR(t.ty, expected.ty, kTolerance);
}

class NodeTest : public RuntimeTest
{
public:
    // Public because the case lambdas call it through a NodeTest pointer, and C++ refuses a
    // derived test access to protected members through a pointer to the base.
    DrawnNode* makeDrawn(const std::string& name)
    {
        return makeNode<DrawnNode>(name, drawn, name);
    }

    // Clears the list first, so the result holds the names from this one visit.
    std::string drawOrder(SGNode* root)
    {
        drawn.clear();
        root->visit();
        return joinLines(drawn, " ");
    }

protected:
    std::vector<std::string> drawn;
};

TEST_F(NodeTest, DrawsChildrenByZOrderThenArrival)
{
    struct Case
    {
        const char* name;
        std::function<void(DrawnNode* parent, NodeTest* test)> build;
        const char* expected;
    };
    const Case cases[] = {
        {"equal z keeps arrival order",
         [](DrawnNode* p, NodeTest* t)
         {
             p->addChild(t->makeDrawn("a"), 1);
             // Added second but sorted first: z 0 comes before the two children with z 1, and
             // those two stay in the order they were added.
             p->addChild(t->makeDrawn("b"), 0);
             p->addChild(t->makeDrawn("c"), 1);
         },
         "p b a c"},
        {"negative z draws before the parent",
         [](DrawnNode* p, NodeTest* t)
         {
             p->addChild(t->makeDrawn("a"), 0);
             // A child below z 0 is drawn before its parent, one at 0 or above after it.
             p->addChild(t->makeDrawn("b"), -1);
         },
         "b p a"},
        {"reorderChild to an equal z goes after that sibling",
         [](DrawnNode* p, NodeTest* t)
         {
             DrawnNode* a = t->makeDrawn("a");
             p->addChild(a, 0);
             p->addChild(t->makeDrawn("b"), 0);
             // The z value is the same as before, yet the call counts as a new arrival and puts a
             // behind b.
             p->reorderChild(a, 0);
         },
         "p b a"},
        {"setZOrder of a child re-sorts its parent",
         [](DrawnNode* p, NodeTest* t)
         {
             p->addChild(t->makeDrawn("a"), 0);
             DrawnNode* b = t->makeDrawn("b");
             p->addChild(b, 0);
             // Called on the child, so the child has to tell its parent that the order of the
             // children is out of date.
             b->setZOrder(-3);
         },
         "b p a"},
        {"a child added while a sibling draws is drawn in the same pass",
         [](DrawnNode* p, NodeTest* t)
         {
             DrawnNode* a = t->makeDrawn("a");
             p->addChild(a, 0);
             DrawnNode* late = t->makeDrawn("late");
             // Runs while p is still walking its children, so the walk has to cope with a list
             // that grows under it. The hook fires again on the second visit, and the parent check
             // keeps it from adding the same node twice.
             a->onDraw = [p, late]
             {
                 if (late->getParent() == nullptr)
                 {
                     p->addChild(late, 7);
                 }
             };
         },
         "p a late"},
        {"an invisible child hides its children",
         [](DrawnNode* p, NodeTest* t)
         {
             DrawnNode* a = t->makeDrawn("a");
             a->addChild(t->makeDrawn("a1"));
             // Hiding a also skips a1, whose own visible flag was never changed.
             a->setVisible(false);
             p->addChild(a);
             p->addChild(t->makeDrawn("b"));
         },
         "p b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a new parent, so no children carry over from the case before.
        DrawnNode* parent = makeDrawn("p");
        c.build(parent, this);
        EXPECT_EQ(drawOrder(parent), c.expected);
        // Visiting again keeps the order.
        EXPECT_EQ(drawOrder(parent), c.expected);
    }
}

TEST_F(NodeTest, SetParentRefusesANodeAtOrBelowIt)
{
    SGNode* top = SGNode::create();
    SGNode* child = SGNode::create();
    SGNode* grandchild = SGNode::create();
    top->addChild(child);
    child->addChild(grandchild);
    // Covers the node itself, its child and its grandchild. Accepting one of them would close the
    // parent chain into a loop, and a walk up to the root would never end.
    for (SGNode* below : {top, child, grandchild})
    {
        top->setParent(below);
        EXPECT_EQ(top->getParent(), nullptr);
    }
    // A node above is no loop.
    grandchild->setParent(top);
    EXPECT_EQ(grandchild->getParent(), top);
    // Puts back the parent that really lists this node as its child, so both directions of the
    // tree agree again.
    grandchild->setParent(child);
}

TEST_F(NodeTest, VisitDrawsEachNodeUnderItsAncestorsTransforms)
{
    DrawnNode* parent = makeDrawn("p");
    DrawnNode* child = makeDrawn("c");
    parent->setPosition(10.0f, 0.0f);
    parent->setVertexZ(2.0f);
    child->setPosition(5.0f, 3.0f);
    parent->addChild(child);
    Mat4 during;
    // Copies the matrix while the child draws, because the visit takes the child's transform off
    // the stack again afterwards.
    child->onDraw = [&during] { matrixStackGet(kMatrixModeModelView, &during); };

    Mat4 before;
    matrixStackGet(kMatrixModeModelView, &before);
    parent->visit();
    // The matrix is stored by columns, with the translation in elements 12 to 14. Here x is 10 + 5
    // and y is 0 + 3.
    EXPECT_FLOAT_EQ(during.m[12], 15.0f);
    EXPECT_FLOAT_EQ(during.m[13], 3.0f);
    EXPECT_FLOAT_EQ(during.m[14], 2.0f); // the parent's vertex z; the child's own is 0

    Mat4 after;
    matrixStackGet(kMatrixModeModelView, &after);
    for (int i = 0; i < 16; ++i)
    {
        // Compared exactly: popping the stack brings back the stored matrix, while undoing the
        // transforms by calculation could leave rounding errors.
        EXPECT_EQ(after.m[i], before.m[i]) << "element " << i;
    }
}

TEST_F(NodeTest, CameraLooksAtTheNodeAroundItsAnchorPoint)
{
    DrawnNode* node = makeDrawn("n");
    node->setPosition(10.0f, 20.0f);
    node->setContentSize(SGSize(8.0f, 4.0f));
    node->setAnchorPoint(SGPoint(0.5f, 0.5f)); // (4, 2) in points
    Mat4 during;
    node->onDraw = [&during] { matrixStackGet(kMatrixModeModelView, &during); };

    node->visit();
    // Needs its own copy, because each later visit overwrites the captured matrix through the
    // hook.
    const Mat4 withoutCamera = during;
    // A camera asked for but left as made changes nothing.
    node->getCamera();
    node->visit();
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(during.m[i], withoutCamera.m[i]) << "element " << i;
    }

    // Looking down from z 1 with x up turns the node a quarter to the left about its anchor
    // point and moves it 1 away.
    node->getCamera()->setEyeXYZ(0.0f, 0.0f, 1.0f);
    node->getCamera()->setUpXYZ(1.0f, 0.0f, 0.0f);
    // The position places the anchor point at (10, 20), so the node's origin starts at (6, 18),
    // which is (-4, -2) away from it. A quarter turn to the left makes that (2, -4), and the
    // origin lands on (12, 16).
    node->visit();
    constexpr float kTolerance = 1e-5f;
    EXPECT_NEAR(during.m[0], 0.0f, kTolerance); // the node's x axis now points up
    EXPECT_NEAR(during.m[1], 1.0f, kTolerance);
    EXPECT_NEAR(during.m[12], 12.0f, kTolerance); // its origin, turned about (14, 20)
    EXPECT_NEAR(during.m[13], 16.0f, kTolerance);
    EXPECT_NEAR(during.m[14], -1.0f, kTolerance);

    // Without an anchor point the turn is about the node's origin.
    node->setAnchorPoint(SGPoint(0.0f, 0.0f));
    node->visit();
    // The origin is now the turning point itself, so the turn leaves it at the node's position.
    EXPECT_NEAR(during.m[12], 10.0f, kTolerance);
    EXPECT_NEAR(during.m[13], 20.0f, kTolerance);
}

TEST_F(NodeTest, NumbersNodesInVisitOrder)
{
    SGNode* root = makeNode("root");
    SGNode* hidden = makeNode("hidden");
    SGNode* hiddenChild = makeNode("hiddenChild");
    SGNode* shown = makeNode("shown");
    hidden->addChild(hiddenChild);
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(shown);

    root->visit();
    EXPECT_EQ(root->getVisitOrder(), 1u);
    EXPECT_EQ(hidden->getVisitOrder(), 2u); // numbered, though not drawn
    // The visit stops at the hidden node, so its child keeps 0 and the next number goes to shown.
    EXPECT_EQ(hiddenChild->getVisitOrder(), 0u);
    EXPECT_EQ(shown->getVisitOrder(), 3u);

    // The counter is shared by all nodes, and without the reset the next walk would go on counting
    // after 3.
    SGNode::resetVisitCounter();
    root->updateTransform(); // walks every child, visible or not
    // This walk also enters the hidden node: root 1, hidden 2, its child 3, shown 4.
    EXPECT_EQ(hiddenChild->getVisitOrder(), 3u);
    EXPECT_EQ(shown->getVisitOrder(), 4u);
}

TEST_F(NodeTest, BuildsTheTransformFromPositionAnchorScaleRotationAndSkew)
{
    struct Case
    {
        const char* name;
        std::function<void(SGNode*)> setUp;
        // The six numbers are a, b, c, d, tx and ty. A point goes to x' = a * x + c * y + tx and
        // y' = b * x + d * y + ty.
        SGAffineTransform expected;
    };
    const auto sized = [](SGNode* node)
    {
        // Together with the anchor at the centre, this makes an offset of (50, 25) points.
        node->setContentSize(SGSize(100.0f, 50.0f));
        node->setAnchorPoint(SGPoint(0.5f, 0.5f));
    };
    const Case cases[] = {
        {"the anchor point shifts the node", sized, {1, 0, 0, 1, -50, -25}},
        {"ignoring the anchor point for the position",
         [&](SGNode* n)
         {
             sized(n);
             // The anchor offset is no longer subtracted, so the node's origin sits at its
             // position.
             n->ignoreAnchorPointForPosition(true);
         },
         {1, 0, 0, 1, 0, 0}},
        {"position and scale",
         [](SGNode* n)
         {
             n->setPosition(10.0f, 20.0f);
             n->setScaleXY(2.0f, 3.0f);
         },
         {2, 0, 0, 3, 10, 20}},
        {"rotation is clockwise", [](SGNode* n) { n->setRotation(90.0f); }, {0, -1, 1, 0, 0, 0}},
        {"skew x adds tan(45°) times a to c",
         [](SGNode* n)
         {
             // The scale makes the factor a visible: c is 1 * 2 = 2, while at scale 1 it would
             // look the same without the factor.
             n->setScaleX(2.0f);
             n->setSkewX(45.0f);
         },
         {2, 0, 2, 1, 0, 0}},
        {"skew moves the anchor after skewing",
         [&](SGNode* n)
         {
             sized(n);
             // The anchor offset (50, 25) goes through the skewed matrix before it is subtracted,
             // so tx is -(50 + 25) = -75 and ty is -25.
             n->setSkewX(45.0f);
         },
         {1, 0, 1, 1, -75, -25}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* node = makeNode("n");
        c.setUp(node);
        expectTransform(node->nodeToParentTransform(), c.expected);
        // The inverse undoes it.
        const SGPoint p(7.0f, -3.0f);
        // Going to the parent and back must return the starting point. This works for the cases
        // above because none has a scale of 0, which would leave no inverse.
        const SGPoint back = applyAffineTransformToPoint(
            applyAffineTransformToPoint(p, node->nodeToParentTransform()),
            node->parentToNodeTransform());
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
}

TEST_F(NodeTest, AnchorPointInPointsFollowsTheContentSize)
{
    SGNode* node = makeNode("n");
    // Set while the size is still zero, so the later size change has to work the points out again:
    // 0.5 * 100 = 50 and 0.5 * 50 = 25.
    node->setAnchorPoint(SGPoint(0.5f, 0.5f));
    node->setContentSize(SGSize(100.0f, 50.0f));
    EXPECT_FLOAT_EQ(node->getAnchorPointInPoints().x, 50.0f);
    EXPECT_FLOAT_EQ(node->getAnchorPointInPoints().y, 25.0f);
}

TEST_F(NodeTest, ConvertsBetweenWorldAndNodeSpace)
{
    SGNode* parent = makeNode("p");
    SGNode* child = makeNode("c");
    parent->setPosition(100.0f, 50.0f);
    parent->setScale(2.0f);
    child->setPosition(10.0f, 10.0f);
    child->setContentSize(SGSize(4.0f, 6.0f));
    child->setAnchorPoint(SGPoint(0.5f, 0.5f));
    parent->addChild(child);

    // The child's origin sits at its position minus the anchor offset: (8, 7) in the parent.
    const SGPoint world = child->convertToWorldSpace(SGPoint(0.0f, 0.0f));
    // The parent's scale applies to the child's offset before its position is added: 100 + 2 * 8 =
    // 116 and 50 + 2 * 7 = 64.
    EXPECT_FLOAT_EQ(world.x, 116.0f);
    EXPECT_FLOAT_EQ(world.y, 64.0f);
    const SGPoint origin = child->convertToNodeSpace(world);
    EXPECT_NEAR(origin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-5f);

    // The AR calls measure from the anchor point, so (0, 0) means the child's position (10, 10) in
    // the parent, giving 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70.
    const SGPoint anchorInWorld = child->convertToWorldSpaceAR(SGPoint(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(anchorInWorld.x, 120.0f);
    EXPECT_FLOAT_EQ(anchorInWorld.y, 70.0f);
    const SGPoint relative = child->convertToNodeSpaceAR(anchorInWorld);
    EXPECT_NEAR(relative.x, 0.0f, 1e-5f);
    EXPECT_NEAR(relative.y, 0.0f, 1e-5f);
}

TEST_F(NodeTest, KeepsTheAdditionalTransformUntilItIsReset)
{
    SGNode* node = makeNode("n");
    node->setPosition(10.0f, 0.0f);
    // The results are dropped on purpose: both matrices are worked out once beforehand, so a stale
    // copy would show in the checks below.
    node->nodeToParentTransform();
    node->parentToNodeTransform();

    node->setAdditionalTransform(makeAffineTransform(1, 0, 0, 1, 5, 0));
    expectTransform(node->nodeToParentTransform(), {1, 0, 0, 1, 15, 0});
    // The inverse is not left stale.
    expectTransform(node->parentToNodeTransform(), {1, 0, 0, 1, -15, 0});

    node->setPosition(20.0f, 0.0f);
    // Moving the node rebuilds its matrix, and the extra shift is applied again: 20 + 5 = 25.
    expectTransform(node->nodeToParentTransform(), {1, 0, 0, 1, 25, 0});

    // Setting the identity is the way to reset it, which leaves the position alone.
    node->setAdditionalTransform(identityAffineTransform);
    expectTransform(node->nodeToParentTransform(), {1, 0, 0, 1, 20, 0});
}

TEST_F(NodeTest, BoundingBoxes)
{
    SGNode* node = makeNode("n");
    // Without a size and without children the box is the zero rectangle.
    EXPECT_TRUE(node->getCascadeBoundingBox().equals(kSGRectZero));

    node->setPosition(10.0f, 20.0f);
    node->setScale(2.0f);
    node->setContentSize(SGSize(100.0f, 50.0f));
    // The scale doubles the size, while the corner stays at the position because the anchor is
    // still at (0, 0).
    EXPECT_TRUE(node->boundingBox().equals(SGRect(10, 20, 200, 100)));

    SGNode* group = makeNode("g");
    SGNode* a = makeNode("a");
    SGNode* b = makeNode("b");
    SGNode* hidden = makeNode("h");
    for (SGNode* child : {a, b, hidden})
    {
        child->setContentSize(SGSize(10.0f, 10.0f));
        group->addChild(child);
    }
    b->setPosition(20.0f, 30.0f);
    hidden->setPosition(-100.0f, -100.0f);
    hidden->setVisible(false);
    // In the world a now spans 1 to 11 both ways, and b spans 21 to 31 by 31 to 41, so the union
    // starts at (1, 1) and is 30 wide and 40 high. The hidden child at -100 would stretch it far
    // to the lower left if it counted.
    group->setPosition(1.0f, 1.0f);
    // World space, the group's own zero size adding nothing.
    EXPECT_TRUE(group->getCascadeBoundingBox().equals(SGRect(1, 1, 30, 40)));

    // A box set by hand replaces the calculated one until it is reset.
    group->setCascadeBoundingBox(SGRect(0, 0, 5, 5));
    EXPECT_TRUE(group->getCascadeBoundingBox().equals(SGRect(0, 0, 5, 5)));
    group->resetCascadeBoundingBox();
    EXPECT_TRUE(group->getCascadeBoundingBox().equals(SGRect(1, 1, 30, 40)));
}

TEST_F(NodeTest, CascadesOpacityAndColour)
{
    struct Case
    {
        const char* name;
        bool parentCascades;
        bool childCascades;
        uint8_t parentOpacity;
        uint8_t childOpacity;
        // With both flags on this is child * parent / 255 without the fraction: 128 * 128 / 255
        // gives 64, and 3 * 100 / 255 gives 1. With either flag off the child shows its own value.
        uint8_t expectedOpacity;
    };
    const Case cases[] = {
        {"both cascade", true, true, 128, 128, 64},
        {"the parent does not cascade", false, true, 128, 128, 128},
        {"the child does not cascade", true, false, 128, 128, 128},
        {"truncated", true, true, 100, 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* parent = makeNode("p");
        SGNode* child = makeNode("c");
        parent->addChild(child);
        parent->setCascadeOpacityEnabled(c.parentCascades);
        child->setCascadeOpacityEnabled(c.childCascades);
        parent->setOpacity(c.parentOpacity);
        child->setOpacity(c.childOpacity);
        EXPECT_EQ(child->getDisplayedOpacity(), c.expectedOpacity);
        // The node's own opacity stays as it was set; the parent's share goes into the displayed
        // value only.
        EXPECT_EQ(child->getOpacity(), c.childOpacity);
    }

    SGNode* parent = makeNode("p");
    SGNode* child = makeNode("c");
    SGNode* grandChild = makeNode("g");
    parent->addChild(child);
    child->addChild(grandChild);
    for (SGNode* node : {parent, child, grandChild})
    {
        node->setCascadeColorEnabled(true);
    }
    child->setColor({128, 255, 3});
    // Set after the child's colour, so the change has to travel down through both levels.
    parent->setColor({255, 128, 100});
    // Each channel is multiplied and cut like the opacity: 128 * 255 / 255 = 128, 255 * 128 / 255
    // = 128 and 3 * 100 / 255 = 1.
    EXPECT_EQ(child->getDisplayedColor(), (sgColor3B{128, 128, 1}));
    // The grandchild was given no colour and starts out white, so it shows exactly what its parent
    // shows.
    EXPECT_EQ(grandChild->getDisplayedColor(), (sgColor3B{128, 128, 1}));
    EXPECT_EQ(child->getColor(), (sgColor3B{128, 255, 3}));

    parent->setOpacityModifyRGB(true);
    EXPECT_TRUE(grandChild->isOpacityModifyRGB());
}

TEST_F(NodeTest, SendsLifeCycleEventsInTreeOrder)
{
    SGNode* p = makeNode("p");
    SGNode* a = makeNode("a");
    SGNode* a1 = makeNode("a1");
    SGNode* b = makeNode("b");
    SGNode* quiet = makeNode("quiet"); // no listeners: no events
    a->addChild(a1);
    p->addChild(a);
    p->addChild(b);
    p->addChild(quiet);
    for (SGNode* node : {p, a, a1, b})
    {
        listen(node);
    }

    p->onEnter();
    p->onEnterTransitionDidFinish();
    EXPECT_TRUE(quiet->isRunning());
    // Entering goes from parent to child, but the end of the transition is reported by the
    // children first and by the root last.
    EXPECT_EQ(takeEvents(), "enter p, enter a, enter a1, enter b, enterTransitionFinish a1, "
                            "enterTransitionFinish a, enterTransitionFinish b, "
                            "enterTransitionFinish p");

    SGNode* late = makeNode("late");
    listen(late);
    // The parent is already running, so the new child gets both events at once to catch up.
    p->addChild(late);
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(takeEvents(), "enter late, enterTransitionFinish late");
    // False asks for no cleanup, and so no cleanup line follows the exit.
    p->removeChild(late, false);
    EXPECT_EQ(takeEvents(), "exitTransitionStart late, exit late");
    EXPECT_EQ(late->getParent(), nullptr);

    p->onExitTransitionStart();
    p->onExit();
    p->cleanup();
    EXPECT_FALSE(a1->isRunning());
    // The start of the exit goes down from the root, while exit and cleanup come up from the
    // leaves, so a parent hears of its exit after its children have had theirs.
    EXPECT_EQ(takeEvents(), "exitTransitionStart p, exitTransitionStart a, "
                            "exitTransitionStart a1, exitTransitionStart b, exit a1, exit a, "
                            "exit b, exit p, cleanup a1, cleanup a, cleanup b, cleanup p");
}

TEST_F(NodeTest, ActionsAndCallbacksRunOnlyWhileTheNodeRuns)
{
    TickingNode* node = makeNode<TickingNode>("n");
    // Accepted before the node is entered, but held back: the three frames below change nothing.
    node->runAction(SGScaleTo::create(1.0f, 2.0f));
    node->scheduleCallback(scheduleCallbackOf(&TickingNode::tick), 0.0f);
    runFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_TRUE(node->ticks.empty());

    node->onEnter();
    runFrames(3, 0.25f); // the first frame starts both
    // The first of the three frames only starts the action. The other two add up to 0.5 of its 1
    // second, halfway from scale 1 to 2.
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    EXPECT_EQ(node->ticks.size(), 2u);

    node->onExit();
    runFrames(3, 0.25f);
    // Leaving pauses both and keeps their state, so the scale and the number of ticks stand still.
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    EXPECT_EQ(node->ticks.size(), 2u);

    node->cleanup();
    // It is cleanup that finally removes the action and the callback; the exit alone left them in
    // place.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->retainCount(), 1u); // neither the manager nor the scheduler holds it
}

TEST_F(NodeTest, DeliversFramesToScriptListeners)
{
    SGNode* node = makeNode("n");
    node->addNodeEventListener(NODE_ENTER_FRAME_EVENT, 3);
    node->onEnter();
    node->scheduleUpdate();
    // The per-frame update has no starting frame, unlike an interval callback, so two frames give
    // two lines.
    runFrames(2, 0.25f);
    // Node events reach the engine whenever the node has listeners; it picks the kinds.
    EXPECT_EQ(takeEvents(), "enter n, frame n 0.25, frame n 0.25");

    node->unscheduleUpdate();
    runFrames(1, 0.25f);
    EXPECT_EQ(takeEvents(), "");
    node->onExit();
}

TEST_F(NodeTest, SchedulesOneShotCallbacks)
{
    TickingNode* node = makeNode<TickingNode>("n");
    node->onEnter();
    node->scheduleCallbackOnce(scheduleCallbackOf(&TickingNode::tick), 0.5f);
    runFrames(6, 0.25f);
    // The first frame starts the timer and the next two fill the 0.5 seconds. The callback gets
    // the whole 0.5 and not the last frame's 0.25, and the three frames left over do not call it
    // again.
    EXPECT_EQ(node->ticks, std::vector<float>{0.5f});
    node->onExit();
}

TEST_F(NodeTest, MovingToAnotherSchedulerOrManagerLeavesNothingBehind)
{
    SGNode* node = makeNode("n");
    node->onEnter();
    node->runAction(SGScaleTo::create(1.0f, 2.0f));
    node->scheduleUpdate();
    SGScheduler* otherScheduler = new SGScheduler();
    SGActionManager* otherManager = new SGActionManager();
    node->setScheduler(otherScheduler);
    node->setActionManager(otherManager);
    EXPECT_EQ(actionManager->numberOfRunningActionsInTarget(node), 0u);
    // Only the reference from makeNode is left, so the old services let go of the node and the new
    // ones did not take over its work.
    EXPECT_EQ(node->retainCount(), 1u);

    // Back to the fixture's services before the temporary ones are released, because the node is
    // still used below.
    node->setScheduler(scheduler);
    node->setActionManager(actionManager);
    otherScheduler->release();
    otherManager->release();
    node->onExit();
}

TEST_F(NodeTest, RefusesChildrenThatWouldBreakTheTree)
{
    SGNode* root = makeNode("root");
    SGNode* child = makeNode("child");
    SGNode* other = makeNode("other");
    // The last argument is the tag that the lookups and removals below go by.
    root->addChild(child, 0, 5);
    root->addChild(nullptr);
    other->addChild(child); // already has a parent
    child->addChild(root);  // an ancestor
    child->addChild(child);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), root);

    EXPECT_EQ(root->getChildByTag(5), child);
    EXPECT_EQ(root->getChildByTag(6), nullptr);
    // An unknown tag, a node that is no child of root and a node without a parent are all ignored,
    // and the count stays at 1.
    root->removeChildByTag(6);
    root->removeChild(other);
    other->removeFromParent();
    EXPECT_EQ(root->getChildrenCount(), 1u);
    root->removeChildByTag(5);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTest, SurvivesRemovalsFromInsideItsOwnCalls)
{
    DrawnNode* root = makeDrawn("root");
    SGNode* parent = SGNode::create();
    // Keeps this node usable after root drops it near the end; the last line of the test gives the
    // reference back.
    parent->retain();
    DrawnNode* selfRemover = new DrawnNode(drawn, "gone");
    // The log finds names by node, and this one was made with new and not by the helper, so its
    // name is entered by hand.
    log.names[selfRemover] = "gone";
    root->addChild(parent);
    parent->addChild(selfRemover);
    selfRemover->release(); // only the tree holds it now
    // The tree holds the only reference, so the node gives up its last owner in the middle of its
    // own draw. The visit has to keep it alive until the call returns.
    selfRemover->onDraw = [selfRemover] { selfRemover->removeFromParent(); };
    listen(selfRemover);
    root->onEnter();

    EXPECT_EQ(drawOrder(root), "root gone");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The handler goes last, after the exit and cleanup events that still need it.
    EXPECT_EQ(takeEvents(), "enter gone, exitTransitionStart gone, exit gone, cleanup gone, "
                            "removeHandler 1");

    // An exit listener that empties its parent while the parent removes everything.
    SGNode* a = makeNode("a");
    SGNode* b = makeNode("b");
    parent->addChild(a);
    parent->addChild(b);
    listen(a);
    bool isFirst = true;
    // Starts a second removeAllChildren while the first is still at work on the same list. The
    // flag limits this to one nested call.
    log.onEvent = [parent, &isFirst](const std::string& line)
    {
        if (line == "exit a" && isFirst)
        {
            isFirst = false;
            parent->removeAllChildren();
        }
    };
    parent->removeAllChildren();
    // Taken off before the events that follow, since the hook refers to a local variable of this
    // test.
    log.onEvent = nullptr;
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);

    root->onExit();
    root->removeAllChildren();
    parent->release();
}

TEST_F(NodeTest, ADestroyedParentDetachesItsChildrenSilently)
{
    SGNode* child = makeNode("child");
    listen(child);
    // Made with new, so the release below is the last one and runs the destructor.
    SGNode* parent = new SGNode();
    parent->addNodeEventListener(NODE_EVENT, 8);
    parent->addChild(child);
    parent->release();
    // The child lives on, so its parent pointer must be cleared before the parent's memory goes.
    EXPECT_EQ(child->getParent(), nullptr);
    // The child has a listener too, yet it reports no event; the one line is the parent dropping
    // its own handler.
    EXPECT_EQ(takeEvents(), "removeHandler 8");
}

TEST_F(NodeTest, TouchEnabledNodesLoseTouchWhenTakenOutOfTheTree)
{
    SGNode* root = makeNode("root");
    SGNode* child = makeNode("child");
    root->addChild(child);
    root->onEnter();
    EXPECT_EQ(child->getScene(), nullptr); // a plain root is no scene
    child->setTouchEnabled(true);
    child->setTouchMode(kSGTouchesAllAtOnce);
    EXPECT_TRUE(child->isTouchEnabled());
    // Touch is switched off even though no cleanup was asked for, while the chosen mode is kept.
    child->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isTouchEnabled());
    EXPECT_EQ(child->getTouchMode(), kSGTouchesAllAtOnce);
    root->onExit();
}

TEST_F(NodeTest, HandsTouchesToScriptListeners)
{
    SGNode* node = makeNode("n");
    EXPECT_TRUE(node->sgTouchCaptureBegan(nullptr, node)); // no listeners: let it through
    EXPECT_TRUE(node->sgTouchBegan(nullptr, nullptr));
    EXPECT_EQ(takeEvents(), "");

    node->addNodeEventListener(NODE_TOUCH_EVENT, 4);
    // Makes the listener answer no, which the two capture calls below pass on as false.
    log.touchAnswer = 0;
    EXPECT_FALSE(node->sgTouchCaptureBegan(nullptr, node));
    EXPECT_FALSE(node->sgTouchCaptureMoved(nullptr, node));
    EXPECT_TRUE(node->sgTouchBegan(nullptr, nullptr)); // the target phase always claims
    node->sgTouchCancelled(nullptr, nullptr);
    node->sgTouchesCaptureAdded(nullptr, node);
    node->sgTouchesRemoved(nullptr, nullptr);
    // In each line the first number is the kind of event and the second the phase, 0 for capture
    // and 1 for the target.
    EXPECT_EQ(takeEvents(), "touch n 0 0, touch n 1 0, touch n 0 1, touch n 3 1, "
                            "touches n 4 0, touches n 5 1");
}

TEST_F(NodeTest, NodesBuiltWithoutServicesRefuseWork)
{
    // A node picks up its services when it is built, so installing them again right after does not
    // give this node any.
    DirectorServices::install(nullptr);
    TickingNode* node = makeNode<TickingNode>("n");
    DirectorServices::install(this);
    node->runAction(SGScaleTo::create(1.0f, 2.0f));
    node->scheduleUpdate();
    node->scheduleCallback(scheduleCallbackOf(&TickingNode::tick));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getScheduler(), nullptr);
    // Entering, leaving and cleaning up must also work without a scheduler.
    node->onEnter();
    node->onExit();
    node->cleanup();
}

} // namespace
