/*
 * Tests the actions that play a keyframe animation: rotations, easing wrappers, frame changes and
 * sounds. The timed tests put an action on a node from makeChild(), call start() for the first
 * step and then advance() by seconds, checking the node's state and how many actions still run on
 * it. The others inspect what a factory returned, such as its class, its parameters or its copy,
 * without playing it through. LogLines captures the messages that unknown easings and unsuitable
 * nodes produce.
 */
#include "core/actions/SGDelayTime.h"
#include "core/actions/SGEaseBounce.h"
#include "core/actions/SGEaseElastic.h"
#include "core/actions/SGEaseRateAction.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGSequence.h"
#include "core/actions/SGShow.h"
#include "core/actions/back_eases.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "extension/sgb/animation/SGBEaseInstant.h"
#include "extension/sgb/animation/SGBSetSpriteFrame.h"
#include "extension/sgb/animation/SGBSoundEffect.h"
#include "extension/sgb/animation/keyframe_easing.h"
#include "extension/sgb/animation/rotate_to_actions.h"
#include "lib/engine2d/extension/sgb/animation/AnimationTest.h"
#include "support/LogLines.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine2d::extension::test
{
namespace
{

using KeyframeActionTest = AnimationTest;

// Serves as a predicate on its own and as an entry in the easing table. The dynamic cast also
// accepts subclasses of T and gives false for a null action.
template <typename T> bool is(SGActionInterval* action)
{
    return dynamic_cast<T*>(action) != nullptr;
}

// The angle runs from start to target without being wrapped into the shortest arc. From 350 to 10
// the difference is -340, so half the time gives 350 - 170 = 180; the short way round would give
// 360. From -90 to 270 the node makes a full turn and is at 90 halfway, instead of not moving at
// all.
TEST_F(KeyframeActionTest, RotationsTurnByThePlainDifference)
{
    struct Case
    {
        const char* name;
        std::function<SGActionInterval*(float, float)> create;
        float from;
        float to;
        float halfway;
        // An axis whose flag is false must keep the starting angle, which shows that the X and Y
        // actions leave each other's axis alone.
        bool turnsX;
        bool turnsY;
    };
    const Case cases[] = {
        {"350 to 10 turns back", [](float d, float a) { return SGBRotateTo::create(d, a); }, 350,
         10, 180, true, true},
        {"-90 to 270 turns a whole turn", [](float d, float a) { return SGBRotateTo::create(d, a); },
         -90, 270, 90, true, true},
        {"X alone", [](float d, float a) { return SGBRotateXTo::create(d, a); }, 350, 10, 180,
         true, false},
        {"Y alone", [](float d, float a) { return SGBRotateYTo::create(d, a); }, 350, 10, 180,
         false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* node = makeChild(c.name);
        node->setRotationX(c.from);
        node->setRotationY(c.from);
        // Copies turn the same way.
        auto* copy = static_cast<SGActionInterval*>(c.create(2.0f, c.to)->copy());
        // copy() hands over a reference that the caller owns, so it goes to the autorelease pool.
        copy->autorelease();
        node->runAction(copy);
        start();
        // The rotation lasts 2 seconds, so this step reaches the halfway point and the next one
        // the end.
        advance(1.0f);
        EXPECT_FLOAT_EQ(node->getRotationX(), c.turnsX ? c.halfway : c.from);
        EXPECT_FLOAT_EQ(node->getRotationY(), c.turnsY ? c.halfway : c.from);
        advance(1.0f);
        EXPECT_FLOAT_EQ(node->getRotationX(), c.turnsX ? c.to : c.from);
    }

    // A rotation of no length ends on the first step after the one that starts it.
    SGNode* node = makeChild("instant");
    node->runAction(SGBRotateTo::create(0.0f, 30.0f));
    start();
    advance(0.01f);
    EXPECT_FLOAT_EQ(node->getRotation(), 30.0f);
    // The manager drops a finished action from its target.
    EXPECT_EQ(actionManager->numberOfRunningActionsInTarget(node), 0u);
}

// The inner move lasts 2 seconds, yet the node stands at the target from the first update. The
// ease keeps the full duration: it still counts as running at 1.9 seconds and is gone at 2.0.
TEST_F(KeyframeActionTest, TheInstantEaseJumpsAtTheFirstUpdateAndHolds)
{
    SGNode* node = makeChild("node");
    auto* eased = static_cast<SGActionInterval*>(
        SGBEaseInstant::create(SGMoveTo::create(2.0f, SGPoint(100.0f, 0.0f)))->copy());
    eased->autorelease();
    // The copy must be the ease itself; a copy of the bare move would travel gradually.
    ASSERT_TRUE(is<SGBEaseInstant>(eased));
    node->runAction(eased);
    start();
    EXPECT_EQ(node->getPosition(), SGPoint(100.0f, 0.0f));
    advance(1.9f);
    EXPECT_EQ(actionManager->numberOfRunningActionsInTarget(node), 1u);
    advance(0.1f);
    EXPECT_EQ(actionManager->numberOfRunningActionsInTarget(node), 0u);
    // Without an inner action there is no ease, and the caller gets null.
    EXPECT_EQ(SGBEaseInstant::create(nullptr), nullptr);
}

// The parameter is a rate for type 2 and a period for the elastic types. A period of 0 selects the
// default 0.3, while type 6 keeps the 0.5 it is given.
TEST_F(KeyframeActionTest, EasingTypesPickTheirEase)
{
    struct Case
    {
        int type;
        float parameter;
        // The lambdas test the class first, and && stops at a mismatch, so the static cast and the
        // getter run on an object of the right type.
        std::function<bool(SGActionInterval*)> expected;
    };
    const Case cases[] = {
        {0, 0, is<SGBEaseInstant>},
        {2, 2, [](SGActionInterval* a) { return is<SGEaseIn>(a) && static_cast<SGEaseIn*>(a)->getRate() == 2; }},
        {3, 2, is<SGEaseOut>},
        {4, 2, is<SGEaseInOut>},
        {5, 0, [](SGActionInterval* a) { return is<SGEaseElasticIn>(a) && static_cast<SGEaseElastic*>(a)->getPeriod() == 0.3f; }},
        {6, 0.5f, [](SGActionInterval* a) { return is<SGEaseElasticOut>(a) && static_cast<SGEaseElastic*>(a)->getPeriod() == 0.5f; }},
        {7, 0, [](SGActionInterval* a) { return is<SGEaseElasticInOut>(a) && static_cast<SGEaseElastic*>(a)->getPeriod() == 0.3f; }},
        {8, 0, is<SGEaseBounceIn>},
        {9, 0, is<SGEaseBounceOut>},
        {10, 0, is<SGEaseBounceInOut>},
        {11, 0, is<SGEaseBackIn>},
        {12, 0, is<SGEaseBackOut>},
        {13, 0, is<SGEaseBackInOut>},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        SGActionInterval* move = SGMoveTo::create(1.0f, SGPoint(1.0f, 1.0f));
        SGActionInterval* eased = SGBAnimationManager::wrapWithEasing(move, c.type, c.parameter);
        EXPECT_TRUE(c.expected(eased));
        // The ease holds the very action it was given, not a copy.
        EXPECT_EQ(static_cast<SGActionEase*>(eased)->getInnerAction(), move);
    }

    // Linear and unknown types run the action itself; only the unknown ones are logged.
    // Sequences pass through whatever the type.
    LogLines lines;
    SGActionInterval* move = SGMoveTo::create(1.0f, SGPoint(1.0f, 1.0f));
    EXPECT_EQ(wrapKeyframeEasing(move, 1, 0), move);
    // Checked before the unknown types run, because those add their lines to the same capture.
    EXPECT_EQ(lines.text(), "");
    EXPECT_EQ(wrapKeyframeEasing(move, 14, 0), move);
    EXPECT_EQ(wrapKeyframeEasing(move, -1, 0), move);
    // The message is matched literally, spelling included, so a change to the logged text has to
    // be made here too.
    EXPECT_TRUE(lines.contains("SGBReader: Unkown easing type 14"));
    EXPECT_TRUE(lines.contains("SGBReader: Unkown easing type -1"));
    SGActionInterval* delayedShow = SGSequence::createWithTwoActions(
        SGDelayTime::create(1.0f), SGShow::create());
    // Type 5 would put an elastic ease around a lone move; the sequence comes back as the same
    // pointer.
    EXPECT_EQ(wrapKeyframeEasing(delayedShow, 5, 0), delayedShow);
    EXPECT_EQ(wrapKeyframeEasing(nullptr, 2, 1), nullptr);
}

TEST_F(KeyframeActionTest, InstantActionsKeepWhatTheyCarryInTheirCopies)
{
    auto* frame = new SGSpriteFrame();
    SGBSetSpriteFrame* show = SGBSetSpriteFrame::create(frame);
    auto* copy = static_cast<SGBSetSpriteFrame*>(show->copy());
    EXPECT_EQ(copy->getSpriteFrame(), frame);
    // One reference comes from new, one from the action and one from its copy.
    EXPECT_EQ(frame->retainCount(), 3u);
    copy->release();
    // The copy's reference is already gone; draining the pool frees the autoreleased action and
    // with it the second one, leaving the test's own.
    drainPool();
    EXPECT_EQ(frame->retainCount(), 1u);
    frame->release();

    auto* sound = static_cast<SGBSoundEffect*>(
        SGBSoundEffect::create("hit.wav", 2.0f, -0.5f, 0.25f)->copy());
    EXPECT_EQ(sound->getSoundFile(), "hit.wav");
    EXPECT_FLOAT_EQ(sound->getPitch(), 2.0f);
    EXPECT_FLOAT_EQ(sound->getPan(), -0.5f);
    EXPECT_FLOAT_EQ(sound->getGain(), 0.25f);
    sound->release();

    // A frame for a node that is no sprite is logged, not shown.
    LogLines lines;
    SGNode* node = makeChild("plain");
    auto* other = new SGSpriteFrame();
    other->autorelease();
    node->runAction(SGBSetSpriteFrame::create(other));
    start();
    EXPECT_TRUE(lines.contains("is not a sprite")) << lines.text();
}

} // namespace
} // namespace engine2d::extension::test
