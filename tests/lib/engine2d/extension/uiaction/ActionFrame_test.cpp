/*
 * Checks that each kind of action frame builds the matching engine action and wraps it in the ease
 * chosen by its tween type. A frame holds a target value, and getAction turns it and a duration
 * into an action, optionally with a source frame to start from. The tests mostly skip the clock:
 * they start an action on a node and set its progress by hand. For the eases a recording action
 * stands inside the wrapper, so both the wrapper's class and the values it passes on can be
 * checked.
 */
#include "extension/uiaction/ActionFrame.h"

#include "core/actions/SGEaseBounce.h"
#include "core/actions/SGEaseElastic.h"
#include "core/actions/SGFadeTo.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGRotateBy.h"
#include "core/actions/SGRotateTo.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/SGTintTo.h"
#include "core/actions/back_eases.h"
#include "core/actions/exponential_eases.h"
#include "core/actions/sine_eases.h"
#include "extension/uiaction/SGEaseBezierAction.h"
#include "extension/uiaction/action_frames.h"
#include "extension/uiaction/studio_eases.h"
#include "lib/engine2d/extension/uiaction/uiaction_fixture.h"
#include "support/LogLines.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d_test;

namespace
{

using ActionFrameTest = engine2d::test::RuntimeTest;

// Runs the action to its end on the node at once.
void finish(SGActionInterval* action, SGNode* node)
{
    action->startWithTarget(node);
    action->update(1.0f);
}

// A new object starts with one reference, and autorelease hands that reference to the pool.
// Callers therefore never release the frame, and must retain it to keep it beyond the pool's next
// drain.
template <typename Frame> Frame* makeFrame()
{
    auto* frame = new Frame();
    frame->autorelease();
    return frame;
}

// One node serves all the kinds in turn. This works because each action ends at the frame's
// absolute value, whatever the ones before it left behind.
TEST_F(ActionFrameTest, EachKindBuildsItsEngineAction)
{
    SGNode* node = makeNode("widget");

    auto* move = makeFrame<ActionMoveFrame>();
    move->setPosition(SGPoint(30.0f, -4.0f));
    SGActionInterval* action = move->getAction(2.0f);
    EXPECT_NE(dynamic_cast<SGMoveTo*>(action), nullptr);
    EXPECT_FLOAT_EQ(action->getDuration(), 2.0f);
    finish(action, node);
    EXPECT_TRUE(node->getPosition().equals(SGPoint(30.0f, -4.0f)));

    auto* scale = makeFrame<ActionScaleFrame>();
    // The two factors differ, so mixing up the axes would show.
    scale->setScaleX(2.0f);
    scale->setScaleY(0.5f);
    action = scale->getAction(1.0f);
    EXPECT_NE(dynamic_cast<SGScaleTo*>(action), nullptr);
    finish(action, node);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);

    auto* rotation = makeFrame<ActionRotationFrame>();
    rotation->setRotation(45.0f);
    action = rotation->getAction(1.0f);
    EXPECT_NE(dynamic_cast<SGRotateTo*>(action), nullptr);
    finish(action, node);
    EXPECT_FLOAT_EQ(node->getRotation(), 45.0f);

    auto* fade = makeFrame<ActionFadeFrame>();
    fade->setOpacity(128);
    // The frame gives the opacity back as a float, while the node stores a whole number again.
    EXPECT_EQ(fade->getOpacity(), 128.0f);
    action = fade->getAction(1.0f);
    EXPECT_NE(dynamic_cast<SGFadeTo*>(action), nullptr);
    finish(action, node);
    EXPECT_EQ(node->getOpacity(), 128);

    auto* tint = makeFrame<ActionTintFrame>();
    tint->setColor(sgColor3B{10, 20, 30});
    action = tint->getAction(1.0f);
    EXPECT_NE(dynamic_cast<SGTintTo*>(action), nullptr);
    finish(action, node);
    EXPECT_EQ(node->getColor(), (sgColor3B{10, 20, 30}));

    // A zero-length segment completes on its first tick.
    EXPECT_FLOAT_EQ(move->getAction(0.0f)->getDuration(), 1.1920929e-7f);
}

// Each line makes a new frame, so no setter can have touched the value being read.
TEST_F(ActionFrameTest, KindsStartAtTheirDefaults)
{
    EXPECT_TRUE(makeFrame<ActionMoveFrame>()->getPosition().equals(SGPoint()));
    EXPECT_EQ(makeFrame<ActionScaleFrame>()->getScaleX(), 1.0f);
    EXPECT_EQ(makeFrame<ActionScaleFrame>()->getScaleY(), 1.0f);
    EXPECT_EQ(makeFrame<ActionRotationFrame>()->getRotation(), 0.0f);
    EXPECT_EQ(makeFrame<ActionFadeFrame>()->getOpacity(), 255.0f);
    EXPECT_EQ(makeFrame<ActionTintFrame>()->getColor(), (sgColor3B{255, 255, 255}));
    // The frame type is the index of the action node's list.
    EXPECT_EQ(makeFrame<ActionMoveFrame>()->getFrameType(), 0);
    // These numbers are positions in a list, so they have to change together with it; note that
    // tint comes before fade.
    EXPECT_EQ(makeFrame<ActionScaleFrame>()->getFrameType(), 1);
    EXPECT_EQ(makeFrame<ActionRotationFrame>()->getFrameType(), 2);
    EXPECT_EQ(makeFrame<ActionTintFrame>()->getFrameType(), 3);
    EXPECT_EQ(makeFrame<ActionFadeFrame>()->getFrameType(), 4);
}

TEST_F(ActionFrameTest, TweenTypeSelectsTheEase)
{
    struct Case
    {
        int tweenType;
        // A type_info cannot be copied, so the table holds references; the objects behind typeid
        // last until the program ends.
        const std::type_info& ease;
    };
    // Types outside the known range, here 31 and -2, leave the action without an ease, just as 0
    // does.
    const Case cases[] = {
        {0, typeid(RecordingAction)},
        {1, typeid(SGEaseSineIn)},
        {2, typeid(SGEaseSineOut)},
        {3, typeid(SGEaseSineInOut)},
        {4, typeid(SGEaseQuadraticActionIn)},
        {5, typeid(SGEaseQuadraticActionOut)},
        {6, typeid(SGEaseQuadraticActionInOut)},
        {7, typeid(SGEaseCubicActionIn)},
        {8, typeid(SGEaseCubicActionOut)},
        {9, typeid(SGEaseCubicActionInOut)},
        {10, typeid(SGEaseQuarticActionIn)},
        {11, typeid(SGEaseQuadraticActionOut)}, // no quartic out: eases as type 5
        {12, typeid(SGEaseQuarticActionInOut)},
        {13, typeid(SGEaseQuinticActionIn)},
        {14, typeid(SGEaseQuinticActionOut)},
        {15, typeid(SGEaseQuinticActionInOut)},
        {16, typeid(SGEaseExponentialIn)},
        {17, typeid(SGEaseExponentialOut)},
        {18, typeid(SGEaseExponentialInOut)},
        {19, typeid(SGEaseCircleActionIn)},
        {20, typeid(SGEaseCircleActionOut)},
        {21, typeid(SGEaseCircleActionInOut)},
        {22, typeid(SGEaseElasticIn)},
        {23, typeid(SGEaseElasticOut)},
        {24, typeid(SGEaseElasticInOut)},
        {25, typeid(SGEaseBackIn)},
        {26, typeid(SGEaseBackOut)},
        {27, typeid(SGEaseBackInOut)},
        {28, typeid(SGEaseBounceIn)},
        {29, typeid(SGEaseBounceOut)},
        {30, typeid(SGEaseBounceInOut)},
        {31, typeid(RecordingAction)},
        {-2, typeid(RecordingAction)},
        {-1, typeid(RecordingAction)}, // a custom curve without its four control values
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tweenType);
        auto* frame = makeFrame<ActionFrame>();
        frame->setEasingType(c.tweenType);
        // Type -1 needs four values and gets three, so it falls back to the plain action. The
        // other types must give their ease despite the parameters.
        frame->setEasingParameter({0.0f, 0.5f, 1.0f}); // fewer than a custom curve needs
        RecordingAction* inner = RecordingAction::create();
        SGActionInterval* eased = frame->getEasingAction(inner);
        ASSERT_NE(eased, nullptr);
        // Comparing typeid demands the exact class; a dynamic_cast would also accept a class
        // derived from the expected one.
        EXPECT_EQ(typeid(*eased), c.ease);
        // Without an ease the very same action comes back, so there is no wrapper to look into.
        // Otherwise the wrapper must hold the action that was passed in.
        if (eased != inner)
        {
            EXPECT_EQ(static_cast<SGActionEase*>(eased)->getInnerAction(), inner);
        }
    }
}

TEST_F(ActionFrameTest, CustomTweenTakesTheFirstFourParameters)
{
    auto* frame = makeFrame<ActionFrame>();
    frame->setEasingType(-1);
    // The fifth value, 7, must have no influence on the curve.
    frame->setEasingParameter({0.0f, 0.2f, 0.9f, 1.0f, 7.0f});
    RecordingAction* inner = RecordingAction::create();
    auto* ease = dynamic_cast<SGEaseBezierAction*>(frame->getEasingAction(inner));
    ASSERT_NE(ease, nullptr);
    ease->update(0.5f);
    // The four values are the heights of a cubic Bezier curve. At 0.5 their weights are 1/8, 3/8,
    // 3/8 and 1/8, so the result is 0 + 0.075 + 0.3375 + 0.125 = 0.5375.
    EXPECT_FLOAT_EQ(inner->last(), 0.5375f);
    // Replacing the list drops the old values.
    frame->setEasingParameter({0.5f});
    EXPECT_EQ(frame->getEasingParameter(), std::vector<float>{0.5f});
}

TEST_F(ActionFrameTest, RotationFromASourceTurnsByTheDifference)
{
    SGNode* node = makeNode("widget");
    auto* from = makeFrame<ActionRotationFrame>();
    from->setRotation(450.0f);
    auto* to = makeFrame<ActionRotationFrame>();
    to->setRotation(90.0f);

    // With a source frame the turn is the difference, 90 - 450 = -360 degrees, so whole turns
    // between two frames are kept.
    SGActionInterval* turn = to->getAction(1.0f, from);
    ASSERT_NE(dynamic_cast<SGRotateBy*>(turn), nullptr);
    // A relative turn begins at the node's own angle, so the node must stand at the source's 450
    // before the action starts. Halfway it has turned by -180, which gives 270.
    node->setRotation(450.0f);
    turn->startWithTarget(node);
    turn->update(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 270.0f); // a whole turn back, not straight to 90
    turn->update(1.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);

    // Without a source, and for every other kind, the action goes to the frame's value.
    EXPECT_NE(dynamic_cast<SGRotateTo*>(to->getAction(1.0f, nullptr)), nullptr);
    auto* fade = makeFrame<ActionFadeFrame>();
    // A fade given a source frame still builds an action to an absolute value; the source changes
    // nothing about its kind.
    EXPECT_NE(dynamic_cast<SGFadeTo*>(fade->getAction(1.0f, makeFrame<ActionFadeFrame>())),
              nullptr);
}

TEST_F(ActionFrameTest, BaseFrameHasNoAction)
{
    // Created before the call so that the message logged by getAction is captured.
    LogLines lines;
    auto* frame = makeFrame<ActionFrame>();
    EXPECT_EQ(frame->getAction(1.0f), nullptr);
    EXPECT_TRUE(lines.contains("Need a definition of <getAction> for ActionFrame"));
    // With no action to wrap, the easing step gives null back, so the null from the base frame's
    // getAction can be passed straight on.
    EXPECT_EQ(frame->getEasingAction(nullptr), nullptr);
}

} // namespace
