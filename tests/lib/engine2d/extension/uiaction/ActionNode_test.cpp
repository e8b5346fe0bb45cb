#include "extension/uiaction/ActionNode.h"

#include "core/actions/SGSpawn.h"
#include "core/base/SGArray.h"
#include "extension/uiaction/action_frames.h"
#include "lib/engine2d/extension/uiaction/uiaction_fixture.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

using ActionNodeTest = engine2d::test::RuntimeTest;

ActionNode* makeActionNode()
{
    auto* node = new ActionNode();
    node->autorelease();
    return node;
}

template <typename Frame> Frame* frameAt(ActionNode* node, int type, unsigned int index)
{
    SGArray* frames = node->getFrames(type);
    return index < frames->count() ? dynamic_cast<Frame*>(frames->objectAtIndex(index)) : nullptr;
}

ActionMoveFrame* moveFrame(int index, float x)
{
    auto* frame = new ActionMoveFrame();
    frame->autorelease();
    frame->setFrameIndex(index);
    frame->setPosition(SGPoint(x, 0.0f));
    return frame;
}

TEST_F(ActionNodeTest, JsonFramesTakeTheirDefaults)
{
    const rapidjson::Document json = parseJson(R"({"ActionTag": 7, "actionframelist": [
        {"frameid": 2, "tweenType": 4, "tweenParameter": [0.5, 1], "positionx": 5,
         "scalex": 2, "opacity": 128},
        {"positiony": 9, "rotation": 30, "colorr": 300}
    ]})");
    ActionNode* node = makeActionNode();
    node->initWithDictionary(json, nullptr);
    EXPECT_EQ(node->getActionTag(), 7);

    // One element keys three properties at one index, with one easing.
    auto* move = frameAt<ActionMoveFrame>(node, kKeyframeMove, 0);
    auto* scale = frameAt<ActionScaleFrame>(node, kKeyframeScale, 0);
    auto* fade = frameAt<ActionFadeFrame>(node, kKeyframeFade, 0);
    ASSERT_TRUE(move && scale && fade);
    for (ActionFrame* frame : {static_cast<ActionFrame*>(move), static_cast<ActionFrame*>(scale),
                               static_cast<ActionFrame*>(fade)})
    {
        EXPECT_EQ(frame->getFrameIndex(), 2);
        EXPECT_EQ(frame->getEasingType(), 4);
        EXPECT_EQ(frame->getEasingParameter(), (std::vector<float>{0.5f, 1.0f}));
    }
    EXPECT_TRUE(move->getPosition().equals(SGPoint(5.0f, 0.0f)));
    EXPECT_EQ(scale->getScaleX(), 2.0f);
    EXPECT_EQ(scale->getScaleY(), 0.0f); // a missing half reads 0, not the frame's default 1
    EXPECT_EQ(fade->getOpacity(), 128.0f);

    // Only the first key of each kind makes a frame: "positiony" alone makes none.
    EXPECT_EQ(node->getFrames(kKeyframeMove)->count(), 1u);
    auto* rotation = frameAt<ActionRotationFrame>(node, kKeyframeRotate, 0);
    auto* tint = frameAt<ActionTintFrame>(node, kKeyframeTint, 0);
    ASSERT_TRUE(rotation && tint);
    EXPECT_EQ(rotation->getFrameIndex(), 0);
    EXPECT_EQ(rotation->getEasingType(), 0);
    EXPECT_TRUE(rotation->getEasingParameter().empty());
    EXPECT_EQ(rotation->getRotation(), 30.0f);
    EXPECT_EQ(tint->getColor(), (sgColor3B{44, 0, 0})); // components keep their low byte
}

TEST_F(ActionNodeTest, CsbFramesKeepTheKeyOrder)
{
    const CsbFile csb(R"({"ActionTag": "3", "actionframelist": [
        {"frameid": "4", "tweenType": "1", "tweenParameter": ["0.25"], "colorr": "10",
         "colorg": "20", "colorb": "30", "positionx": "8", "positiony": "9"},
        {"scalex": "2", "scaley": "3", "opacity": "77", "rotation": "15"}
    ]})");
    ActionNode* node = makeActionNode();
    node->initWithBinary(csb.loader, csb.root(), nullptr);
    EXPECT_EQ(node->getActionTag(), 3);

    // "colorr" makes the tint before green and blue are read: they stay -1, read as 255.
    auto* tint = frameAt<ActionTintFrame>(node, kKeyframeTint, 0);
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->getColor(), (sgColor3B{10, 255, 255}));
    EXPECT_EQ(tint->getEasingParameter(), std::vector<float>{0.25f});
    auto* move = frameAt<ActionMoveFrame>(node, kKeyframeMove, 0);
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->getPosition().equals(SGPoint(8.0f, 9.0f)));

    // The index and tween type carry over to the next element; the parameters do not.
    auto* scale = frameAt<ActionScaleFrame>(node, kKeyframeScale, 0);
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->getFrameIndex(), 4);
    EXPECT_EQ(scale->getEasingType(), 1);
    EXPECT_TRUE(scale->getEasingParameter().empty());
    EXPECT_EQ(scale->getScaleX(), 2.0f);
    EXPECT_EQ(scale->getScaleY(), 3.0f);
    EXPECT_EQ(frameAt<ActionFadeFrame>(node, kKeyframeFade, 0)->getOpacity(), 77.0f);
    EXPECT_EQ(frameAt<ActionRotationFrame>(node, kKeyframeRotate, 0)->getRotation(), 15.0f);
}

TEST_F(ActionNodeTest, WidgetIsFoundByActionTagUnderAWidgetRoot)
{
    Widget* root = taggedWidget(1);
    Widget* panel = taggedWidget(2, root);
    Widget* button = taggedWidget(5, panel);
    const rapidjson::Document json = parseJson(R"({"ActionTag": 5})");

    ActionNode* node = makeActionNode();
    node->initWithDictionary(json, root);
    EXPECT_EQ(node->getActionNode(), button);

    // A root that is no widget, or no widget with the tag, leaves the node without one.
    ActionNode* plainRoot = makeActionNode();
    plainRoot->initWithDictionary(json, makeNode("plain"));
    EXPECT_EQ(plainRoot->getActionNode(), nullptr);
    ActionNode* missing = makeActionNode();
    missing->initWithDictionary(parseJson(R"({"ActionTag": 9})"), root);
    EXPECT_EQ(missing->getActionNode(), nullptr);
    EXPECT_EQ(missing->refreshActionProperty(), nullptr);
    EXPECT_TRUE(missing->isActionDone());
}

TEST_F(ActionNodeTest, TracksStartAtOnceAndRunSideBySide)
{
    ActionNode* node = makeActionNode();
    node->setObject(taggedWidget(1));
    EXPECT_EQ(node->refreshActionProperty(), nullptr); // no frames, no spawn

    // Moves of 0, 0.5 and 1.0 s: the first key frame at index 5 does not delay the track.
    node->addFrame(moveFrame(5, 0.0f));
    node->addFrame(moveFrame(10, 50.0f));
    node->addFrame(moveFrame(20, 150.0f));
    node->setUnitTime(0.1f);
    SGSpawn* spawn = node->refreshActionProperty();
    ASSERT_NE(spawn, nullptr);
    EXPECT_NEAR(spawn->getDuration(), 1.5f, 1e-5);

    // A longer track sets the spawn's length; the unit time rescales every segment.
    for (int index : {0, 40})
    {
        auto* scale = new ActionScaleFrame();
        scale->autorelease();
        scale->setFrameIndex(index);
        node->addFrame(scale);
    }
    node->setUnitTime(0.2f);
    spawn = node->refreshActionProperty();
    ASSERT_NE(spawn, nullptr);
    EXPECT_NEAR(spawn->getDuration(), 8.0f, 1e-5);
}

TEST_F(ActionNodeTest, FirstAndLastIndexLookAtListEnds)
{
    ActionNode* node = makeActionNode();
    EXPECT_EQ(node->getFirstFrameIndex(), 0);
    EXPECT_EQ(node->getLastFrameIndex(), 0);
    node->addFrame(moveFrame(7, 0.0f));
    node->addFrame(moveFrame(2, 0.0f)); // not first in its list: not looked at
    auto* fade = new ActionFadeFrame();
    fade->autorelease();
    fade->setFrameIndex(3);
    node->addFrame(fade);
    EXPECT_EQ(node->getFirstFrameIndex(), 3);
    EXPECT_EQ(node->getLastFrameIndex(), 3); // the move list ends at 2
}

TEST_F(ActionNodeTest, PosingForATimeEasesBetweenFrames)
{
    Widget* widget = taggedWidget(1);
    ActionNode* node = makeActionNode();
    node->setObject(widget);
    node->addFrame(moveFrame(2, 0.0f));
    node->addFrame(moveFrame(7, 100.0f));
    node->setUnitTime(0.1f);

    struct Case
    {
        float time;
        bool placed;
        float x;
    };
    const Case cases[] = {
        {0.45f, true, 50.0f},  // half-way between the frames
        {0.2f, true, 0.0f},    // on a frame
        {0.1f, false, 0.0f},   // before the first frame: its value, not placed
        {0.7f, true, 100.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        widget->setPosition(SGPoint(-1.0f, 0.0f));
        EXPECT_EQ(node->updateActionToTimeLine(c.time), c.placed);
        EXPECT_NEAR(widget->getPosition().x, c.x, 1e-4);
    }
    // After every frame the widget stays where it is.
    widget->setPosition(SGPoint(-1.0f, 0.0f));
    EXPECT_FALSE(node->updateActionToTimeLine(5.0f));
    EXPECT_EQ(widget->getPosition().x, -1.0f);
}

TEST_F(ActionNodeTest, FreedWidgetIsLetGo)
{
    Widget* widget = Widget::create();
    widget->retain();
    drainPool(); // the test's reference is the only one
    ActionNode* node = makeActionNode();
    node->setObject(widget);
    node->addFrame(moveFrame(0, 0.0f));
    node->addFrame(moveFrame(5, 100.0f));
    node->setUnitTime(0.1f);
    EXPECT_EQ(node->getActionNode(), widget);

    widget->release();
    EXPECT_EQ(node->getActionNode(), nullptr);
    EXPECT_EQ(node->refreshActionProperty(), nullptr);
    node->updateActionToTimeLine(0.25f);
    node->playAction();
    node->stopAction();
    EXPECT_TRUE(node->isActionDone());

    // A node that lets go of a living widget no longer reaches it.
    Widget* kept = taggedWidget(3);
    ActionNode* other = makeActionNode();
    other->setObject(kept);
    other->setObject(nullptr);
    EXPECT_EQ(other->getActionNode(), nullptr);
}

} // namespace
