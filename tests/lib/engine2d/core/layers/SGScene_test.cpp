/*
 * Drives touches through a running scene and checks which nodes receive them, in what order and in
 * which phase. Touches enter in view points through the director fixture, the scene picks its
 * targets, and the nodes' calls end up in the script log and in the id list each test node keeps.
 * Most tests follow the same path: add nodes, run a tick, press and lift fingers, then compare the
 * log or the ids. The remaining ones check the bookkeeping, such as the number of current targets
 * and the scene's place in the touch dispatcher.
 */
#include "core/layers/SGScene.h"

#include "core/touch/SGTouch.h"
#include "core/touch/SGTouchDispatcher.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::DirectorTest;
using engine2d::test::joinLines;

namespace
{

// A node whose capture pass can refuse, and which notes the ids of the touches it is given
// one by one.
class TouchNode : public SGNode
{
public:
    // The base class is called before the flag is looked at, so a refusing node still leaves its
    // capture line in the script log.
    bool sgTouchCaptureBegan(SGTouch* touch, SGNode* target) override
    {
        const bool isAccepted = SGNode::sgTouchCaptureBegan(touch, target);
        return isAccepted && !refusesCapture;
    }

    // The id is noted before any decision, so a refused touch shows up as a began without an
    // ended.
    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override
    {
        ids.push_back("began " + std::to_string(touch->getID()));
        const bool isClaimed = SGNode::sgTouchBegan(touch, event);
        return isClaimed && !refusesTouch;
    }

    void sgTouchEnded(SGTouch* touch, SGEvent* event) override
    {
        ids.push_back("ended " + std::to_string(touch->getID()));
        SGNode::sgTouchEnded(touch, event);
    }

    bool refusesCapture = false;
    bool refusesTouch = false;
    std::vector<std::string> ids;
};

// A running scene on the 2D projection, so view points map to GL points by flipping y.
class SceneTouchTest : public DirectorTest
{
protected:
    // The director comes from the base fixture, so that runs first. The closing tick lets the
    // scene start running before a test adds nodes to it.
    void SetUp() override
    {
        DirectorTest::SetUp();
        director->setProjection(kSGDirectorProjection2D);
        scene = makeScene("scene");
        director->runWithScene(scene);
        tick();
    }

    // A node covering (x, y, w, h) in GL points, touch-enabled unless it is only a parent.
    TouchNode* addNode(const std::string& name, SGNode* parent, SGRect box,
                       int mode = kSGTouchesOneByOne, bool isTouchEnabled = true)
    {
        auto* node = named(new TouchNode(), name);
        node->release();
        node->setContentSize(box.size);
        node->setPosition(box.origin);
        node->setTouchMode(mode);
        parent->addChild(node);
        // A node that is only a parent gets false here: it can still take part in the capture pass
        // for its children, but is no target itself.
        node->setTouchEnabled(isTouchEnabled);
        return node;
    }

    // The touch lines of the script log, then cleared: "touch a 0 1" is node a, phase 0,
    // target phase (0 for the capture pass).
    std::string takeTouchEvents()
    {
        std::vector<std::string> touches;
        for (const std::string& line : log.events)
        {
            // Five letters are compared, so the "touches" lines of all-at-once nodes pass as well
            // as the "touch" lines of one-by-one nodes.
            if (line.compare(0, 5, "touch") == 0)
            {
                touches.push_back(line);
            }
        }
        // The whole log goes, including lines that were filtered out, so the next call reports
        // only what came after this one.
        log.events.clear();
        return joinLines(touches);
    }

    // View points have their origin at the top left of the 480 × 320 view.
    void down(intptr_t id, float x, float y)
    {
        // Tests give y in GL points and the helper turns it into a view point: y 75 is sent as 320
        // - 75 = 245.
        touchesBegin({id}, {x}, {kHeight - y});
    }

    void up(intptr_t id, float x, float y)
    {
        touchesEnd({id}, {x}, {kHeight - y});
    }

    SGScene* scene = nullptr;
};

TEST_F(SceneTouchTest, TheNodeDrawnLastIsAskedFirstAndSwallowsByDefault)
{
    struct Case
    {
        bool isSwallowing;
        const char* expected;
    };
    const Case cases[] = {
        {true, "touch top 0 0, touch top 0 1, touch top 2 0, touch top 2 1"},
        {false, "touch top 0 0, touch top 0 1, touch bottom 0 0, touch bottom 0 1, "
                "touch top 2 0, touch top 2 1, touch bottom 2 0, touch bottom 2 1"},
    };
    // The squares cover 0 to 100 and 50 to 150 on both axes, so the touch at (75, 75) lies in both
    // and only order and swallowing decide who gets it.
    addNode("bottom", scene, SGRect(0, 0, 100, 100));
    TouchNode* top = addNode("top", scene, SGRect(50, 50, 100, 100));
    tick();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.isSwallowing);
        top->setTouchSwallowEnabled(c.isSwallowing);
        // Drops lines left by the set-up so that the first case starts from an empty log.
        takeTouchEvents();
        down(1, 75.0f, 75.0f);
        up(1, 75.0f, 75.0f);
        EXPECT_EQ(takeTouchEvents(), c.expected);
    }
}

TEST_F(SceneTouchTest, ASwallowingNodeThatRefusesTheTouchPassesItOn)
{
    TouchNode* bottom = addNode("bottom", scene, SGRect(0, 0, 100, 100));
    TouchNode* top = addNode("top", scene, SGRect(50, 50, 100, 100));
    top->refusesTouch = true;
    tick();
    ASSERT_TRUE(top->isTouchSwallowEnabled());
    down(1, 75.0f, 75.0f);
    up(1, 75.0f, 75.0f);
    // The finger was sent with id 1 but the node reads 0, because the touch carries the number of
    // its slot and not the id passed in.
    EXPECT_EQ(top->ids, std::vector<std::string>{"began 0"});
    EXPECT_EQ(bottom->ids, (std::vector<std::string>{"began 0", "ended 0"}))
        << "the touch the top node did not claim reaches the node below";
}

TEST_F(SceneTouchTest, CapturePassRunsFromTheTopAncestorDown)
{
    // The parent is not touch-enabled, yet it is asked in the capture pass as an ancestor of the
    // target. It therefore has lines ending in 0 but none ending in 1.
    TouchNode* parent = addNode("parent", scene, SGRect(0, 0, 200, 200), kSGTouchesOneByOne, false);
    addNode("child", parent, SGRect(10, 10, 50, 50));
    tick();
    takeTouchEvents();
    down(1, 20.0f, 20.0f);
    up(1, 20.0f, 20.0f);
    EXPECT_EQ(takeTouchEvents(), "touch parent 0 0, touch child 0 0, touch child 0 1, "
                                 "touch parent 2 0, touch child 2 0, touch child 2 1");

    // With the capture refused, the child is no target, so lifting the finger logs nothing for
    // either node.
    parent->refusesCapture = true;
    down(2, 20.0f, 20.0f);
    up(2, 20.0f, 20.0f);
    EXPECT_EQ(takeTouchEvents(), "touch parent 0 0")
        << "a refusal in the capture pass keeps the touch from the child";
}

TEST_F(SceneTouchTest, IneligibleAncestorsHideTheirChildren)
{
    TouchNode* parent = addNode("parent", scene, SGRect(0, 0, 200, 200), kSGTouchesOneByOne, false);
    TouchNode* child = addNode("child", parent, SGRect(10, 10, 50, 50));
    tick();
    struct Case
    {
        const char* name;
        bool isVisible;
        bool isCaptureEnabled;
        bool isReached;
    };
    // The last case turns both settings on again, which shows that the earlier refusals leave
    // nothing behind that would keep later touches away.
    const Case cases[] = {
        {"capture off", true, false, false},
        {"invisible", false, true, false},
        {"both on", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        parent->setVisible(c.isVisible);
        parent->setTouchCaptureEnabled(c.isCaptureEnabled);
        // Ids pile up over the cases, so they are emptied before each press; otherwise the first
        // touch that got through would count for later cases too.
        child->ids.clear();
        down(1, 20.0f, 20.0f);
        up(1, 20.0f, 20.0f);
        EXPECT_EQ(!child->ids.empty(), c.isReached);
    }
}

TEST_F(SceneTouchTest, AOneByOneNodeFollowsOneTouch)
{
    TouchNode* node = addNode("node", scene, SGRect(0, 0, 200, 200));
    tick();
    // Both fingers go down in one call. Which of them the node follows depends on the order of the
    // set, so the test finds it out instead of assuming it.
    touchesBegin({1, 2}, {10.0f, 20.0f}, {300.0f, 300.0f});
    ASSERT_EQ(node->ids.size(), 1u) << "one began for the first touch in set order";
    // Cuts off "began " and its six characters, leaving the slot. Slot 0 belongs to finger 1, so
    // "began 0" makes finger 2 the other one, and "began 1" makes it finger 1.
    const std::string followed = node->ids[0].substr(6);
    const intptr_t other = followed == "0" ? 2 : 1;
    const intptr_t mine = other == 1 ? 2 : 1;
    node->ids.clear();
    // Its own touch lifts first, while the other is down: the removed phase, not its end.
    touchesEnd({mine}, {10.0f}, {300.0f});
    // Lifting the last finger ends the gesture, but the node's own touch is already gone, so no
    // ended reaches it here either.
    touchesEnd({other}, {10.0f}, {300.0f});
    EXPECT_TRUE(node->ids.empty());
    EXPECT_EQ(scene->getTouchTargetCount(), 0u) << "the last finger ends the gesture";
}

TEST_F(SceneTouchTest, FingersJoiningAGestureReachOnlyItsTargets)
{
    addNode("whole", scene, SGRect(0, 0, 100, 100), kSGTouchesAllAtOnce)
        ->setTouchSwallowEnabled(false);
    // Added after the first node and covering the same square, so it is asked first. Neither
    // swallows, and both become targets of the first finger.
    TouchNode* single = addNode("single", scene, SGRect(0, 0, 100, 100));
    single->setTouchSwallowEnabled(false);
    addNode("elsewhere", scene, SGRect(300, 0, 100, 100));
    tick();
    takeTouchEvents();

    down(1, 10.0f, 10.0f);
    EXPECT_EQ(takeTouchEvents(), "touch single 0 0, touch single 0 1, touches whole 0 0, "
                                 "touches whole 0 1");
    // This point lies inside the third node, which covers x from 300 to 400, yet that node logs
    // nothing. The one-by-one node is silent too, as it keeps to its first finger, and the
    // all-at-once node gets phase 4 for a finger added.
    down(2, 310.0f, 10.0f);
    EXPECT_EQ(takeTouchEvents(), "touches whole 4 0, touches whole 4 1")
        << "the second finger is added to the gesture, not hit-tested";
    // Phase 5 reports a finger removed while another is still down; phase 2 comes only with the
    // last one.
    up(2, 310.0f, 10.0f);
    EXPECT_EQ(takeTouchEvents(), "touches whole 5 0, touches whole 5 1");
    up(1, 10.0f, 10.0f);
    EXPECT_EQ(takeTouchEvents(), "touch single 2 0, touch single 2 1, touches whole 2 0, "
                                 "touches whole 2 1");
    EXPECT_EQ(scene->getTouchTargetCount(), 0u);
}

TEST_F(SceneTouchTest, NodesLeavingTheTreeAreDroppedFromTheGesture)
{
    TouchNode* node = addNode("node", scene, SGRect(0, 0, 100, 100));
    tick();
    down(1, 10.0f, 10.0f);
    EXPECT_EQ(scene->getTouchTargetCount(), 1u);
    // Removal may free the node, so the pointer is not used again. The counts are read from the
    // scene after a move has passed through it.
    node->removeFromParent();
    touchesMove({1}, {12.0f}, {300.0f});
    EXPECT_EQ(scene->getTouchTargetCount(), 0u);
    EXPECT_EQ(scene->getTouchableNodeCount(), 0u);
}

TEST_F(SceneTouchTest, ACancelledTouchIsNoLongerDown)
{
    TouchNode* node = addNode("node", scene, SGRect(0, 0, 100, 100));
    tick();
    // The cancelled touch holds slot 1 while slot 0 ends normally.
    down(1, 10.0f, 10.0f);
    down(2, 10.0f, 10.0f);
    // View y 310 is the same spot as GL y 10, where the finger went down.
    touchesCancel({2}, {10.0f}, {310.0f});
    up(1, 10.0f, 10.0f);
    node->ids.clear();
    // Without the cancelled id left behind, a new touch starts a new gesture and ends it.
    down(3, 10.0f, 10.0f);
    // Finger 3 gets slot 0, free again after the first finger ended. Were the cancelled one still
    // counted, this touch would join the old gesture, and the began and ended pair would be
    // missing.
    up(3, 10.0f, 10.0f);
    EXPECT_EQ(joinLines(node->ids), "began 0, ended 0");
    EXPECT_EQ(scene->getTouchTargetCount(), 0u);
}

TEST_F(SceneTouchTest, RegistersWithTheDispatcherOnceItHasTouchableNodes)
{
    SGTouchDispatcher* dispatcher = director->getTouchDispatcher();
    EXPECT_EQ(dispatcher->findHandler(scene), nullptr);
    TouchNode* node = addNode("node", scene, SGRect(0, 0, 100, 100));
    EXPECT_NE(dispatcher->findHandler(scene), nullptr);
    EXPECT_EQ(scene->getTouchableNodeCount(), 1u);
    node->setTouchEnabled(false);
    EXPECT_EQ(scene->getTouchableNodeCount(), 0u);
    EXPECT_NE(dispatcher->findHandler(scene), nullptr) << "the scene stays registered";

    // Enabled again so that there is a touchable node for the cleanup to remove; with the count
    // already at 0 the last check would prove nothing.
    node->setTouchEnabled(true);
    director->replaceScene(makeScene("next"));
    // The scene is replaced during this tick, so the dispatcher is looked at only afterwards.
    tick();
    EXPECT_EQ(dispatcher->findHandler(scene), nullptr) << "cleanup leaves the dispatcher";
    EXPECT_EQ(scene->getTouchableNodeCount(), 0u);
}

} // namespace
