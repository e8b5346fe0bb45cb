/*
 * Plays timelines through one animation manager and compares node properties, callbacks, log lines
 * and rendered sound at chosen moments. Typically a test registers base values and tracks per
 * node, adds the sequences whose ids the tracks name, and runs one by id or name. Without a tween,
 * first keyframes and base values apply during that call, while later keyframes need frames to
 * pass. A zero-length start frame therefore comes before the timed advances, so that elapsed times
 * add up exactly. Small recording classes serve as the delegate, the callback targets and the
 * sprite.
 */
#include "core/actions/SGCallFunc.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/sgb/animation/SGBCallFuncResolver.h"
#include "extension/sgb/values/sgColor3BWapper.h"
#include "lib/engine2d/extension/sgb/animation/AnimationTest.h"
#include "sound/SimpleAudioEngine.h"
#include "sound/linux/OpenALLoopbackDevice.h"
#include "sound/platform/SNSoundEngine.h"
#include "support/LogLines.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine2d::extension::test
{
namespace
{

// Notes the sequences that complete.
class CompletionLog : public SGObject, public SGBAnimationManagerDelegate
{
public:
    void onAnimationSequenceCompleted(const char* name) override
    {
        names.push_back(name);
    }

    std::vector<std::string> names;
};

// Resolves "hit" (and "miss" for the owner) to handlers that note who was called, and with
// which node.
template <typename Base> class Resolving : public Base, public SGBCallFuncResolver
{
public:
    SEL_CallFuncN resolveCallFuncSelector(SGObject* target, const char* name) override
    {
        // Root and owner are different instantiations of this template, so a selector is valid
        // only on the object that resolved it; the target passed in must be that object.
        EXPECT_EQ(target, static_cast<SGObject*>(this));
        if (std::string(name) == "hit")
        {
            return static_cast<SEL_CallFuncN>(&Resolving::onHit);
        }
        if (std::string(name) == "miss" && canMiss)
        {
            return static_cast<SEL_CallFuncN>(&Resolving::onMiss);
        }
        return nullptr;
    }

    void onHit(SGNode* node)
    {
        // The tag shows which node was passed, whoever is called: with the root tagged 5, the
        // owner's entry reads "owner hit on 5".
        calls->push_back(who + " hit on " + std::to_string(node->getTag()));
    }

    void onMiss(SGNode*)
    {
        calls->push_back(who + " miss");
    }

    std::string who;
    bool canMiss = false;
    // Borrowed from the test and shared by root and owner, so that the order between them shows.
    // It must be set before a sequence plays, as the handlers use it unchecked.
    std::vector<std::string>* calls = nullptr;
};

// Notes the frames it is shown, by their position in `frames`; draws nothing.
class RecordingSprite : public SGSprite
{
public:
    void setDisplayFrame(SGSpriteFrame* frame) override
    {
        // A frame that is not in the list leaves no mark. A known one adds its position as a
        // digit, so frames 1, 2 and 0 in turn read "120".
        for (size_t i = 0; i < frames.size(); ++i)
        {
            if (frames[i] == frame)
            {
                shown += std::to_string(i);
            }
        }
    }

    std::vector<SGSpriteFrame*> frames;
    std::string shown;
};

SGSpriteFrame* makeFrame()
{
    // The creation reference goes to the autorelease pool, so a frame lives on only if something
    // else retains it before the pool drains.
    auto* frame = new SGSpriteFrame();
    frame->autorelease();
    return frame;
}

using SGBAnimationManagerTest = AnimationTest;

TEST_F(SGBAnimationManagerTest, FirstFramesAndBaseValuesSetTheNodesAtOnce)
{
    root->setContentSize(SGSize(100.0f, 50.0f));
    manager->setResolutionScale(2.0f);
    SGNode* node = makeChild("node");
    // Position from the top-left of the parent, scale times the resolution scale.
    manager->setBaseValue(placed(0, 0, 1), node, "position");
    // The third element, 1, is the type, and keyframes follow it too although they store plain
    // pairs. Here it multiplies by the resolution scale of 2: keyframe (2, 3) gives 4 and 6.
    manager->setBaseValue(placed(1, 1, 1), node, "scale");
    manager->setBaseValue(SGBValue::create(200.0f), node, "rotation");
    manager->setBaseValue(SGBValue::create(static_cast<unsigned char>(200)), node, "opacity");
    manager->setBaseValue(sgColor3BWapper::create(sgColor3B{1, 2, 3}), node, "color");
    addSequence(0, "intro", 1.0f);
    addSequence(1, "other", 1.0f);
    animate(node, {{0,
                    {track("position", {keyframe(0, pair(10, 20)), keyframe(1, pair(0, 0))}),
                     track("scale", {keyframe(0, pair(2, 3))}),
                     track("rotation", {}),
                     track("visible", {keyframe(0, SGBValue::create(false)),
                                       keyframe(1, SGBValue::create(true))})}},
                   {1,
                    {track("opacity", {keyframe(0, SGBValue::create(static_cast<unsigned char>(7)))}),
                     track("color", {keyframe(0, sgColor3BWapper::create(sgColor3B{9, 9, 9}))}),
                     track("skew", {keyframe(0, pair(5, 6))})}}});

    // "other" runs first to leave its opacity, color and skew behind, so that the later run of
    // "intro" has something to put back.
    manager->runAnimationsForSequenceIdTweenDuration(1, 0.0f);
    EXPECT_EQ(node->getOpacity(), 7);
    EXPECT_EQ(node->getColor().r, 9);
    EXPECT_FLOAT_EQ(node->getSkewX(), 5.0f);
    // Not animated by "other": back at the base values.
    EXPECT_FLOAT_EQ(node->getRotation(), 200.0f);

    manager->runAnimationsForSequenceNamed("intro");
    // The parent is 50 high, so 20 below its top is y = 50 - 20 = 30; the last keyframe, (0, 0),
    // ends at y = 50 in the same way.
    EXPECT_EQ(node->getPosition(), SGPoint(10.0f, 30.0f));
    EXPECT_FLOAT_EQ(node->getScaleX(), 4.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 6.0f);
    EXPECT_FALSE(node->isVisible());
    // A track without keyframes takes the base value; the properties "intro" leaves alone go
    // back to theirs, except skew, which has none and keeps what "other" left.
    EXPECT_FLOAT_EQ(node->getRotation(), 200.0f);
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(node->getColor().r, 1);
    EXPECT_FLOAT_EQ(node->getSkewX(), 5.0f);
    EXPECT_STREQ(manager->getRunningSequenceName(), "intro");

    // The visibility change happens at the end of its segment.
    start();
    advance(0.5f);
    EXPECT_FALSE(node->isVisible());
    advance(0.5f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), SGPoint(0.0f, 50.0f));
}

TEST_F(SGBAnimationManagerTest, EachEasingFamilyShapesItsSegment)
{
    struct Case
    {
        const char* name;
        int easingType;
        float parameter;
        float xAtHalf;
    };
    // The values are the curves at t = 0.5 over 100 points. Rate 2 in gives 0.5 squared, 0.25;
    // rate 2 out gives the square root of 0.5, 0.7071. Elastic out gives 1 + 2^-5 × 0.5 =
    // 1.015625, past the end, and back in gives 0.25 × (2.70158 × 0.5 - 1.70158) = -0.0877, before
    // the start. Bounce in mirrors bounce out: 100 - 76.5625 = 23.4375.
    const Case cases[] = {
        {"instant", 0, 0.0f, 100.0f},
        {"linear", 1, 0.0f, 50.0f},
        {"in, rate 2", 2, 2.0f, 25.0f},
        {"out, rate 2", 3, 2.0f, 70.7107f},
        {"in-out, rate 3", 4, 3.0f, 50.0f},
        {"elastic out, period 0 taken as 0.3", 6, 0.0f, 101.5625f},
        {"bounce in", 8, 0.0f, 23.4375f},
        {"bounce out", 9, 0.0f, 76.5625f},
        {"back in", 11, 0.0f, -8.76975f},
        {"unknown, linear", 14, 0.0f, 50.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases play side by side in one sequence, each on its own node, named after the case
        // so that it can be found again after the run.
        SGNode* node = makeChild(c.name);
        manager->setBaseValue(placed(0, 0, 0), node, "position");
        // The last keyframe's easing is never used.
        animate(node, {{0,
                        {track("position", {keyframe(0, pair(0, 0), c.easingType, c.parameter),
                                            keyframe(1, pair(100, 0), 0)})}}});
    }
    addSequence(0, "eased", 1.0f);
    manager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
    start();
    advance(0.5f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* node = nullptr;
        for (SGObject* child : *root->getChildren())
        {
            if (log.names[child] == c.name)
            {
                node = static_cast<SGNode*>(child);
            }
        }
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getPosition().x, c.xAtHalf, 1e-3f);
    }
}

TEST_F(SGBAnimationManagerTest, TweenGlidesInAndDelaysTheTrackAndTheCompletion)
{
    SGNode* node = makeChild("node");
    node->setPosition(SGPoint(200.0f, 0.0f));
    manager->setBaseValue(placed(0, 0, 0), node, "position");
    manager->setBaseValue(SGBValue::create(90.0f), node, "rotation");
    animate(node, {{0, {track("position", {keyframe(0, pair(0, 0)), keyframe(1, pair(100, 0))})}}});
    addSequence(0, "main", 2.0f);
    CompletionLog* completions = new CompletionLog();
    manager->setDelegate(completions);
    // Leaves the manager's reference as the only one; the plain pointer stays usable while the
    // delegate is set.
    completions->release();

    manager->runAnimationsForSequenceIdTweenDuration(0, 0.5f);
    // With a tween the first keyframe is a target to glide to, not a value to set at once, so the
    // node still stands where it was.
    EXPECT_EQ(node->getPosition(), SGPoint(200.0f, 0.0f));
    start();
    advance(0.25f);
    // Half of the 0.5 second tween has passed, so the way from 200 to the first keyframe's 0 is
    // half done.
    EXPECT_FLOAT_EQ(node->getPosition().x, 100.0f);
    // The base value glides too.
    EXPECT_FLOAT_EQ(node->getRotation(), 45.0f);
    advance(0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 0.0f);
    advance(0.5f);
    // The track itself began at 0.5, so at 1.0 its one-second segment is half done.
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.0f);
    // Completion is due at 0.5 + 2.0 = 2.5 seconds. One second has passed, and these frames bring
    // the total to 2.25, one frame short of it.
    runFrames(5, 0.25f);
    EXPECT_TRUE(completions->names.empty());
    advance(0.25f);
    EXPECT_EQ(completions->names, std::vector<std::string>{"main"});
    EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
}

TEST_F(SGBAnimationManagerTest, CompletedSequencesAreRecordedAndChained)
{
    SGNode* node = makeChild("node");
    animate(node, {{1, {track("rotation", {keyframe(0, SGBValue::create(10.0f))})}}});
    addSequence(0, "A", 1.0f, 1);
    addSequence(1, "B", 1.0f);
    auto* completions = new CompletionLog();
    manager->setDelegate(completions);
    EXPECT_EQ(completions->retainCount(), 2u);

    manager->runAnimationsForSequenceNamed("A");
    start();
    advance(1.0f);
    // The frame that ends A also starts B: A is already recorded as completed while B is the
    // running one.
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "A");
    EXPECT_STREQ(manager->getRunningSequenceName(), "B");
    EXPECT_FLOAT_EQ(node->getRotation(), 10.0f);
    // The chained B brings new actions, so it needs a starting frame of its own before its one
    // second is counted.
    start();
    advance(1.0f);
    EXPECT_EQ(completions->names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "B");

    // Playing B while A runs: A never completes.
    manager->runAnimationsForSequenceNamed("A");
    start();
    advance(0.5f);
    manager->runAnimationsForSequenceNamed("B");
    start();
    // This is 1.25 seconds after A began, past its end had it gone on, but only 0.75 into B.
    advance(0.75f);
    EXPECT_EQ(completions->names.size(), 2u);
    advance(0.25f);
    EXPECT_EQ(completions->names, (std::vector<std::string>{"A", "B", "B"}));

    manager->setDelegate(nullptr);
    EXPECT_EQ(completions->retainCount(), 1u);
    completions->release();
}

TEST_F(SGBAnimationManagerTest, NativeCallbacksReachTheRootAndTheOwnerOnTime)
{
    std::vector<std::string> calls;
    auto* resolvingRoot = makeNode<Resolving<SGNode>>("resolving root");
    resolvingRoot->setTag(5);
    resolvingRoot->who = "root";
    resolvingRoot->calls = &calls;
    resolvingRoot->onEnter();
    manager->setRootNode(resolvingRoot);
    Retained<Resolving<SGObject>> owner(new Resolving<SGObject>());
    // Retained holds a reference of its own, so the one from new is given up; the count of 1
    // checked at the end is then Retained's.
    owner->release();
    owner->who = "owner";
    owner->canMiss = true;
    owner->calls = &calls;
    manager->setOwner(owner.get());

    SGBSequence* sequence = addSequence(0, "calls", 2.0f);
    // Each keyframe gives a handler name and a target, "1" for the root and "2" for the owner.
    // Those at 0.5 run in their listed order, owner before root. An unresolved name or the target
    // "3" leads to no call, and "miss" on the root does nothing because only the owner resolves
    // it.
    sequence->setCallbackChannel(track("", {channelKeyframe(0.5f, {"hit", "2"}),
                                            channelKeyframe(0.5f, {"hit", "1"}),
                                            channelKeyframe(0.5f, {"unknown", "2"}),
                                            channelKeyframe(0.5f, {"", "2"}),
                                            channelKeyframe(0.5f, {"hit", "3"}),
                                            channelKeyframe(1.0f, {"miss", "1"}),
                                            channelKeyframe(1.0f, {"miss", "2"})}));
    manager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
    start();
    advance(0.25f);
    EXPECT_TRUE(calls.empty());
    advance(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"owner hit on 5", "root hit on 5"}));
    advance(0.5f);
    EXPECT_EQ(calls.back(), "owner miss");
    EXPECT_EQ(calls.size(), 3u);
    // The owner is not the manager's to keep.
    EXPECT_EQ(owner->retainCount(), 1u);
}

TEST_F(SGBAnimationManagerTest, ScriptControlledCallbacksRunTheRegisteredFunctions)
{
    manager->setScriptControlled(true);
    SGBSequence* sequence = addSequence(0, "calls", 1.0f);
    sequence->setCallbackChannel(track("", {channelKeyframe(0.5f, {"hit", "2"})}));

    // No function under "2:hit" yet: nothing is called.
    manager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
    start();
    advance(0.5f);
    // Taking the events also empties the record, so each later check sees only what happened
    // since.
    EXPECT_EQ(takeEvents(), "");

    // The key joins the keyframe's two texts as target, colon, name: {"hit", "2"} is looked up as
    // "2:hit".
    manager->setCallFuncForLuaCallbackNamed(SGCallFunc::create(7), "2:hit");
    for (int play = 0; play < 2; ++play)
    {
        SCOPED_TRACE(play);
        manager->runAnimationsForSequenceNamed("calls");
        start();
        advance(0.25f);
        const std::string before = takeEvents();
        // The script function is copied before its keyframe is due, and at 0.5 the copy is what
        // gets called. Each play makes a new copy: 1000 for the first, 1001 for the second.
        EXPECT_NE(before.find("copyHandler 7"), std::string::npos) << before;
        EXPECT_EQ(before.find("callFunc"), std::string::npos) << before;
        advance(0.25f);
        const std::string events = takeEvents();
        EXPECT_NE(events.find("callFunc " + std::to_string(1000 + play)),
                  std::string::npos)
            << events;
    }
}

TEST_F(SGBAnimationManagerTest, AnIdNamingNoSequenceResetsTheNodesAndPlaysNothing)
{
    SGNode* node = makeChild("node");
    manager->setBaseValue(SGBValue::create(static_cast<unsigned char>(200)), node, "opacity");
    animate(node, {{3, {track("opacity", {keyframe(0, SGBValue::create(static_cast<unsigned char>(30)))})}},
                   {4, {track("opacity", {keyframe(0, SGBValue::create(static_cast<unsigned char>(40)))})}}});
    addSequence(3, "twin", 1.0f);
    addSequence(4, "twin", 1.0f);

    // A name two sequences share plays the first.
    manager->runAnimationsForSequenceNamed("twin");
    EXPECT_EQ(node->getOpacity(), 30);

    LogLines lines;
    manager->runAnimationsForSequenceIdTweenDuration(42, 0.0f);
    EXPECT_TRUE(lines.contains("no sequence has id 42")) << lines.text();
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
    // A name that finds no sequence is passed on as id -1, which the log then names.
    manager->runAnimationsForSequenceNamed("missing");
    manager->runAnimationsForSequenceNamed(nullptr);
    EXPECT_TRUE(lines.contains("no sequence has id -1")) << lines.text();
    start();
    // Twice the length of "twin", so it would have completed by now had the failed lookups left it
    // running.
    advance(2.0f);
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "");
}

TEST_F(SGBAnimationManagerTest, ANodeReleasedMidSequenceStaysValidForTheManager)
{
    auto* node = new SGNode();
    root->addChild(node);
    manager->setBaseValue(placed(0, 0, 0), node, "position");
    animate(node, {{0, {track("position", {keyframe(0, pair(0, 0)), keyframe(2, pair(100, 0))})}}});
    // Gives up the test's reference; the root and the manager keep the node alive.
    node->release();
    addSequence(0, "move", 2.0f);

    manager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
    start();
    advance(0.5f);
    node->removeFromParentAndCleanup(true);
    // The parent's reference is gone and cleanup has stopped the node's actions, so the one left
    // is the manager's.
    EXPECT_EQ(node->retainCount(), 1u);
    advance(0.5f);
    // The first run is only one second into its two, so the completion checked at the end comes
    // from this second run, played with the node already off the tree.
    manager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
    start();
    advance(2.5f);
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "move");
}

TEST_F(SGBAnimationManagerTest, TheRootIsNotKeptByTheManagerItHolds)
{
    // The root holds its document's manager; were it held back, neither would ever be freed
    // (the leak checker would tell).
    root->setUserObject(manager.get());
    // Taken before the root's base value and tracks are registered, so a reference added by the
    // manager would show.
    const unsigned int rootReferences = root->retainCount();
    manager->setBaseValue(SGBValue::create(10.0f), root, "rotation");
    animate(root, {{0, {track("rotation", {keyframe(0, SGBValue::create(20.0f))})}}});
    EXPECT_EQ(root->retainCount(), rootReferences);
    addSequence(0, "turn", 1.0f);
    manager->runAnimationsForSequenceNamed("turn");
    EXPECT_FLOAT_EQ(root->getRotation(), 20.0f);

    // Once another node is the root, the old one is kept like any animated node.
    SGNode* other = makeChild("other");
    // Stops what the played sequence put on the root, so that the count below differs from the
    // earlier one only by the manager's reference.
    root->stopAllActions();
    manager->setRootNode(other);
    // One reference covers both the base value and the tracks.
    EXPECT_EQ(root->retainCount(), rootReferences + 1);
    // Making it the root again has to drop that reference, or the cycle through the user object
    // would keep both alive.
    manager->setRootNode(root);
    EXPECT_EQ(root->retainCount(), rootReferences);
}

TEST_F(SGBAnimationManagerTest, AnimationsMoveFromAPlaceholderToTheNodeItStandsFor)
{
    SGNode* placeholder = makeChild("placeholder");
    SGNode* embedded = makeChild("embedded");
    manager->setBaseValue(SGBValue::create(static_cast<unsigned char>(200)), placeholder, "opacity");
    manager->setBaseValue(SGBValue::create(static_cast<unsigned char>(10)), embedded, "opacity");
    manager->setBaseValue(SGBValue::create(45.0f), placeholder, "rotation");
    animate(placeholder, {{0, {track("opacity", {keyframe(0, SGBValue::create(static_cast<unsigned char>(50)))})}}});
    addSequence(0, "fade", 1.0f);
    addSequence(1, "rest", 1.0f);
    // One reference each from the test, the root as parent and the manager.
    EXPECT_EQ(placeholder->retainCount(), 3u);

    manager->moveAnimationsFromNode(placeholder, embedded);
    // The second move finds nothing left under the placeholder and must not wipe out what the
    // first gave the embedded node.
    manager->moveAnimationsFromNode(placeholder, embedded);
    EXPECT_EQ(placeholder->retainCount(), 2u);
    // No track or base value uses 1, so a write by the manager to the placeholder would show.
    placeholder->setOpacity(1);
    manager->runAnimationsForSequenceNamed("fade");
    EXPECT_EQ(embedded->getOpacity(), 50);
    EXPECT_FLOAT_EQ(embedded->getRotation(), 45.0f);
    EXPECT_EQ(placeholder->getOpacity(), 1);
    // The embedded node's own base values were replaced.
    manager->runAnimationsForSequenceNamed("rest");
    EXPECT_EQ(embedded->getOpacity(), 200);
}

TEST_F(SGBAnimationManagerTest, SpriteFramesShowAtTheEndOfTheirSegment)
{
    auto* sprite = makeChild<RecordingSprite>("sprite");
    sprite->frames = {makeFrame(), makeFrame(), makeFrame()};
    manager->setBaseValue(sprite->frames[0], sprite, "displayFrame");
    // Easing has no say in when a frame changes: type 5 on the first keyframe still leaves the
    // switch to the end of its segment, at 1.0.
    animate(sprite, {{0,
                      {track("displayFrame", {keyframe(0, sprite->frames[1], 5),
                                              keyframe(1, sprite->frames[2]),
                                              keyframe(2, nullptr)})}}});
    addSequence(0, "frames", 2.0f);
    addSequence(1, "rest", 1.0f);

    manager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
    EXPECT_EQ(sprite->shown, "1");
    start();
    advance(0.75f);
    EXPECT_EQ(sprite->shown, "1");
    advance(0.25f);
    EXPECT_EQ(sprite->shown, "12");
    advance(1.0f);
    EXPECT_EQ(sprite->shown, "12");
    manager->runAnimationsForSequenceIdTweenDuration(1, 0.0f);
    // "rest" has no track for the sprite, so the base frame, number 0, returns.
    EXPECT_EQ(sprite->shown, "120");
}

TEST_F(SGBAnimationManagerTest, ValuesOfTheWrongFormOrNameAreLoggedAndSkipped)
{
    SGNode* node = makeChild("node");
    node->setPosition(SGPoint(3.0f, 4.0f));
    manager->setBaseValue(SGBValue::create(1.0f), node, "position");
    manager->setBaseValue(SGBValue::create(1.0f), node, "shine");
    manager->setBaseValue(pair(1, 1), node, "opacity");
    animate(node, {{0,
                    {track("glow", {keyframe(0, SGBValue::create(1.0f)),
                                    keyframe(1, SGBValue::create(2.0f))}),
                     track("displayFrame", {keyframe(0, makeFrame()), keyframe(1, makeFrame())}),
                     track("scale", {keyframe(0, pair(2, 2)), keyframe(1, SGBValue::create(3.0f))})}}});
    addSequence(0, "broken", 1.0f);

    // Opened after the unusable base values were registered, so the complaints about position,
    // shine and opacity must come from playing the sequence.
    LogLines lines;
    manager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
    for (const char* expected :
         {"unsupported property name is shine", "unsupported property name is glow",
          "Failed to create animation for property: glow", "value of property position",
          "value of property opacity", "value of property scale", "which is no sprite"})
    {
        EXPECT_TRUE(lines.contains(expected)) << expected << "\n" << lines.text();
    }
    EXPECT_EQ(node->getPosition(), SGPoint(3.0f, 4.0f));
    // Without a base value for the scale type, the values are taken as stored.
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    start();
    advance(1.0f);
    // The second scale keyframe holds one number where a pair is needed, so no segment leads to it
    // and the first value stays.
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
}

TEST_F(SGBAnimationManagerTest, DocumentRegistrationsAreKeptForScripts)
{
    SGNode* node = makeChild("node");
    manager->addDocumentOutletName("title");
    manager->addDocumentOutletNode(node);
    manager->addDocumentOutletNode(nullptr);
    manager->addDocumentCallbackName("onPress");
    manager->addDocumentCallbackNode(node);
    manager->addDocumentCallbackControlEvents(32);
    manager->setDocumentControllerName("Controller");
    EXPECT_STREQ(static_cast<SGString*>(manager->getDocumentOutletNames()->objectAtIndex(0))
                     ->getCString(),
                 "title");
    EXPECT_EQ(manager->getDocumentOutletNodes()->count(), 1u);
    EXPECT_EQ(manager->getDocumentCallbackNodes()->objectAtIndex(0), node);
    EXPECT_EQ(manager->getDocumentCallbackControlEvents()->count(), 1u);
    EXPECT_EQ(manager->getDocumentControllerName(), "Controller");
    EXPECT_EQ(manager->getContainerSize(nullptr), SGSize(400.0f, 300.0f));
    EXPECT_EQ(manager->getContainerSize(root), root->getContentSize());
    EXPECT_EQ(manager->getAutoPlaySequenceId(), 0);

    // The getters give the manager's own arrays: what a script adds to one stays there.
    using Getter = SGArray* (SGBAnimationManager::*)() const;
    for (Getter getter : {&SGBAnimationManager::getDocumentOutletNames,
                          &SGBAnimationManager::getDocumentOutletNodes,
                          &SGBAnimationManager::getDocumentCallbackNames,
                          &SGBAnimationManager::getDocumentCallbackNodes})
    {
        SGArray* array = (manager.get()->*getter)();
        array->addObject(root);
        EXPECT_EQ((manager.get()->*getter)(), array);
        EXPECT_EQ(array->count(), 2u);
        EXPECT_EQ(array->lastObject(), root);
        array->removeLastObject();
    }

    // A call function registered under a key is replaced by the next, and removed by null.
    SGCallFunc* first = SGCallFunc::create(1);
    manager->setCallFuncForLuaCallbackNamed(first, "1:go");
    // One reference waits in the autorelease pool and one is the manager's. No frame runs in this
    // test, so the first is still there when the replacement brings the count down to 1.
    EXPECT_EQ(first->retainCount(), 2u);
    manager->setCallFuncForLuaCallbackNamed(SGCallFunc::create(2), "1:go");
    EXPECT_EQ(first->retainCount(), 1u);
    manager->setCallFuncForLuaCallbackNamed(nullptr, "1:go");
}

// Sound keyframes on the sound engine's loopback output, with the sound fixtures on the search
// paths.
class SoundKeyframeTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        sound::platform::SNSoundEngine::setAudioDeviceFactory(
            [this]
            {
                // Ownership of the device passes to the caller of the factory; the plain pointer
                // kept here is good only until TearDown ends the engine.
                auto device = std::make_unique<sound::platform::OpenALLoopbackDevice>();
                loopback = device.get();
                return device;
            });
        SGFileUtils::sharedFileUtils()->addSearchPath(SOUND_FIXTURES "/");
    }

    void TearDown() override
    {
        sound::SimpleAudioEngine::end();
        // The factory captures this fixture, so it must be cleared before the fixture goes away.
        sound::platform::SNSoundEngine::setAudioDeviceFactory(nullptr);
        SGFileUtils::purgeFileUtils();
        AnimationTest::TearDown();
    }

    // The loudest sample of the next frames the mixer renders, after it has applied what
    // changed (it ramps gains over a few samples).
    float renderPeak()
    {
        // This output is thrown away; it only carries the mixer past its gain ramp.
        loopback->render(2048);
        float peak = 0.0f;
        for (float sample : loopback->render(2048))
        {
            peak = std::max(peak, std::fabs(sample));
        }
        return peak;
    }

    sound::platform::OpenALLoopbackDevice* loopback = nullptr;
};

TEST_F(SoundKeyframeTest, SoundKeyframesPlayOnTheAudioEngineOnTime)
{
    // Opening the output before the sequence plays, so silence can be measured first.
    sound::SimpleAudioEngine::sharedEngine()->preloadEffect("level.wav");
    SGBSequence* sequence = addSequence(0, "noisy", 1.0f);
    // The second keyframe, at the same time, has a single text instead of four; the first one must
    // sound all the same.
    sequence->setSoundChannel(track("", {channelKeyframe(0.5f, {"level.wav", "2.0", "0", "1"}),
                                         channelKeyframe(0.5f, {"short"})}));
    manager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
    start();
    advance(0.25f);
    ASSERT_NE(loopback, nullptr);
    // Halfway to the keyframe nothing plays yet, so the silence is exact and compares equal to
    // zero.
    EXPECT_EQ(renderPeak(), 0.0f);
    advance(0.25f);
    EXPECT_GT(renderPeak(), 0.1f);
}

} // namespace
} // namespace engine2d::extension::test
