/*
 * Checks interval actions and the composites built from them by comparing a log of what the inner
 * actions were told with an expected line of text. A test starts an action on a node, feeds it
 * progress through update or time through step, then takes the log, which also empties it for the
 * next comparison. The order of the entries matters as much as their values, since it shows when a
 * composite starts, finishes and stops its parts. One longer test runs actions on a node over many
 * frames to catch drift.
 */
#include "core/actions/ExtraAction.h"
#include "core/actions/SGDelayTime.h"
#include "core/actions/SGRepeat.h"
#include "core/actions/SGRepeatForever.h"
#include "core/actions/SGReverseTime.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/SGSequence.h"
#include "core/actions/SGSpawn.h"
#include "core/actions/SGTargetedAction.h"
#include "core/base/SGArray.h"
#include "lib/engine2d/core/actions/RecordingAction.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace engine2d;
using engine2d::test::ActionLog;
using engine2d::test::RecordingAction;
using engine2d::test::RecordingInstant;
using engine2d::test::RuntimeTest;

namespace
{

// Holds the log that the recording actions write to through a pointer, so it outlives the calls a
// test makes on them.
class IntervalTest : public RuntimeTest
{
protected:
    // A started action on a node of its own, driven by update calls.
    template <typename T> T* started(T* action)
    {
        // Starting by hand means that no frame drives the action; its progress comes just from the
        // test's own calls.
        action->startWithTarget(makeNode("n"));
        return action;
    }

    ActionLog actions;
};

TEST_F(IntervalTest, AZeroDurationReportsItsStartThenItsEnd)
{
    RecordingAction* action = RecordingAction::create(actions, "a", 0.0f);
    // A duration of zero is replaced by FLT_EPSILON, so dividing elapsed time by it stays defined.
    EXPECT_EQ(action->getDuration(), FLT_EPSILON);
    started(action);
    // Drops the start entry, so that the next comparison holds nothing but updates.
    actions.take();
    action->step(0.5f); // the first tick discards the frame time
    EXPECT_EQ(actions.take(), "a 0");
    EXPECT_FALSE(action->isDone());
    // One sixtieth of a second is far more than the tiny duration, and the progress is capped at
    // 1.
    action->step(1.0f / 60);
    EXPECT_EQ(actions.take(), "a 1");
    EXPECT_TRUE(action->isDone());
}

// With two actions of 1 s the split lies at 0.5. Progress 0.25 gives the first action 0.25 / 0.5 =
// 0.5, and 0.75 gives the second (0.75 - 0.5) / 0.5 = 0.5. The second has no stop entry at the
// end, because the sequence itself is not stopped.
TEST_F(IntervalTest, SequencesStartEachActionInItsSlice)
{
    struct Case
    {
        const char* name;
        float firstDuration;
        // Progress values passed to update in this order; a smaller one after a larger one runs
        // the sequence backwards.
        std::vector<float> times;
        const char* expected;
    };
    const Case cases[] = {
        {"in order",
         1.0f,
         {0.25f, 0.75f, 1.0f},
         "a start, a 0.5, a 1, a stop, b start, b 0.5, b 1"},
        // A frame that jumps past the split still runs the first action to its end.
        {"jump past the split", 1.0f, {0.75f}, "a start, a 1, a stop, b start, b 0.5"},
        // Running backwards sends the second action back to its start.
        {"backwards",
         1.0f,
         {0.75f, 0.25f},
         "a start, a 1, a stop, b start, b 0.5, b 0, b stop, a start, a 0.5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGSequence* sequence =
            SGSequence::createWithTwoActions(RecordingAction::create(actions, "a", c.firstDuration),
                                             RecordingAction::create(actions, "b", 1.0f));
        EXPECT_FLOAT_EQ(sequence->getDuration(), c.firstDuration + 1.0f);
        started(sequence);
        for (float time : c.times)
        {
            sequence->update(time);
        }
        // Taking the log also clears it, so a case does not see the entries of the one before.
        EXPECT_EQ(actions.take(), c.expected);
    }
}

// An instant takes no time, so the split lies at 0 and the very first update fires it and moves on
// to the second action. Later updates find the sequence already there and do not fire it again.
TEST_F(IntervalTest, AnInstantFirstActionFiresOnce)
{
    SGSequence* sequence = started(SGSequence::createWithTwoActions(
        RecordingInstant::create(actions, "i"), RecordingAction::create(actions, "b", 1.0f)));
    sequence->update(0.0f);
    sequence->update(0.5f);
    sequence->update(1.0f);
    EXPECT_EQ(actions.take(), "i fire, b start, b 0, b 0.5, b 1");
}

// The filler adds no time, so the duration stays 2 s and progress 0.5 reaches the action
// unchanged. At progress 1 the sequence moves on to the filler, which is why the log ends with a
// stop.
TEST_F(IntervalTest, ALoneActionIsPairedWithAnExtraAction)
{
    SGArray* one = SGArray::create();
    one->addObject(RecordingAction::create(actions, "a", 2.0f));
    // The argument list ends at nullptr, while the array brings its own count; both ways must give
    // the same pairing.
    SGSequence* sequences[] = {
        SGSequence::createWithActions(RecordingAction::create(actions, "a", 2.0f), nullptr),
        SGSequence::create(one),
    };
    for (SGSequence* sequence : sequences)
    {
        ASSERT_NE(sequence, nullptr);
        EXPECT_FLOAT_EQ(sequence->getDuration(), 2.0f);
        started(sequence);
        sequence->update(0.5f);
        sequence->update(1.0f);
        EXPECT_EQ(actions.take(), "a start, a 0.5, a 1, a stop");
    }
}

// Three actions become a pair of a pair: a and b, 2 s together, then c with 2 s. The outer split
// is at 0.5, so 0.375 is 0.75 of the inner pair and thus 0.5 of b.
TEST_F(IntervalTest, LongerListsFoldLeft)
{
    SGSequence* sequence = SGSequence::createWithActions(
        RecordingAction::create(actions, "a", 1.0f), RecordingAction::create(actions, "b", 1.0f),
        RecordingAction::create(actions, "c", 2.0f), nullptr);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 4.0f);
    started(sequence);
    sequence->update(0.375f);
    EXPECT_EQ(actions.take(), "a start, a 1, a stop, b start, b 0.5");
    // Past the outer split the inner pair is first run to its end and stopped, which finishes b,
    // and then c gets (0.75 - 0.5) / 0.5 = 0.5.
    sequence->update(0.75f);
    EXPECT_EQ(actions.take(), "b 1, b stop, c start, c 0.5");
}

// A missing part, an empty array or a null array makes the factory return null, so no composite
// exists with a hole in it.
TEST_F(IntervalTest, CompositesRefuseMissingActions)
{
    SGDelayTime* delay = SGDelayTime::create(1.0f);
    EXPECT_EQ(SGSequence::createWithTwoActions(nullptr, delay), nullptr);
    EXPECT_EQ(SGSequence::createWithActions(nullptr), nullptr);
    EXPECT_EQ(SGSequence::create(SGArray::create()), nullptr);
    EXPECT_EQ(SGSequence::create(nullptr), nullptr);
    EXPECT_EQ(SGSpawn::createWithTwoActions(delay, nullptr), nullptr);
    EXPECT_EQ(SGSpawn::create(SGArray::create()), nullptr);
    EXPECT_EQ(SGRepeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(SGRepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(SGReverseTime::create(nullptr), nullptr);
    EXPECT_EQ(SGTargetedAction::create(makeNode("n"), nullptr), nullptr);
}

TEST_F(IntervalTest, ReversesOfActionsWithoutOneAreNull)
{
    // A scale-to has no reverse; no composite around it has one either.
    auto noReverse = [] { return SGScaleTo::create(1.0f, 2.0f); };
    // The delay has a reverse of its own, so a null result comes from the other part, whichever
    // side it is on.
    SGDelayTime* delay = SGDelayTime::create(1.0f);
    EXPECT_EQ(SGSequence::createWithTwoActions(delay, noReverse())->reverse(), nullptr);
    EXPECT_EQ(SGSequence::createWithTwoActions(noReverse(), delay)->reverse(), nullptr);
    EXPECT_EQ(SGSpawn::createWithTwoActions(noReverse(), delay)->reverse(), nullptr);
    EXPECT_EQ(SGRepeat::create(noReverse(), 2)->reverse(), nullptr);
    EXPECT_EQ(SGRepeatForever::create(noReverse())->reverse(), nullptr);
    // The targeted action gives null even around a delay, which can be reversed. SGReverseTime
    // below is the opposite: it has a reverse although its inner action has none.
    EXPECT_EQ(SGTargetedAction::create(nullptr, delay)->reverse(), nullptr);
    EXPECT_NE(SGReverseTime::create(noReverse())->reverse(), nullptr);
}

// The reverse runs b' for 3 s and then a' for 1 s, so the split lies at 0.75 and progress 0.5 is
// 0.5 / 0.75 = 0.666667 of b'.
TEST_F(IntervalTest, ReversedSequencesRunTheReversesBackToFront)
{
    SGActionInterval* reversed =
        SGSequence::createWithTwoActions(RecordingAction::create(actions, "a", 1.0f),
                                         RecordingAction::create(actions, "b", 3.0f))
            ->reverse();
    ASSERT_NE(reversed, nullptr);
    started(reversed);
    reversed->update(0.5f);
    EXPECT_EQ(actions.take(), "b' start, b' 0.666667");
    reversed->update(1.0f);
    EXPECT_EQ(actions.take(), "b' 1, b' stop, a' start, a' 1");
}

// The inner sequence gets 1 minus the progress. The first update therefore sends it straight to
// its end, through both actions, and 0.75 becomes 0.25, which takes it back into a at 0.5.
TEST_F(IntervalTest, ReverseTimeRunsTheActionBackwards)
{
    SGReverseTime* reverse = started(SGReverseTime::create(SGSequence::createWithTwoActions(
        RecordingAction::create(actions, "a", 1.0f), RecordingAction::create(actions, "b", 1.0f))));
    reverse->update(0.0f);
    reverse->update(0.75f);
    EXPECT_EQ(actions.take(), "a start, a 1, a stop, b start, b 1, b 0, b stop, a start, a 0.5");
    EXPECT_NE(reverse->reverse(), nullptr);
}

TEST_F(IntervalTest, RepeatsCountCycles)
{
    SGRepeat* repeat = started(SGRepeat::create(RecordingAction::create(actions, "a", 1.0f), 3));
    EXPECT_FLOAT_EQ(repeat->getDuration(), 3.0f);
    actions.take();
    // Three cycles share the progress, so 0.2 is 0.2 * 3 = 0.6 of the first one.
    repeat->update(0.2f);
    EXPECT_EQ(actions.take(), "a 0.6");
    // The first update past a boundary hands on the progress less the cycle's start, unscaled.
    repeat->update(0.5f);
    EXPECT_EQ(actions.take(), "a 1, a stop, a start, a " + test::formatProgress(0.5f - 1.0f / 3));
    // No boundary is crossed since the last update, so the scaled form applies again: 0.6 * 3 =
    // 1.8, which is 0.8 into the second cycle.
    repeat->update(0.6f);
    EXPECT_EQ(actions.take(), "a " + test::formatProgress(std::fmod(0.6f * 3, 1.0f)));
    EXPECT_FALSE(repeat->isDone());
    // The end closes the second cycle, then starts, completes and stops the third, so a skipped
    // cycle is still played out.
    repeat->update(1.0f);
    EXPECT_EQ(actions.take(), "a 1, a stop, a start, a 1, a stop");
    EXPECT_TRUE(repeat->isDone());
}

// A repeated instant fires one time fewer than its count, so 3 gives 2 and 1 gives none. Counts of
// 1 and 0 are done as soon as they are started, and the updates that follow must not fire
// anything.
TEST_F(IntervalTest, RepeatedInstantsFireAtTheBoundaries)
{
    struct Case
    {
        unsigned int times;
        int fires;
        bool isDoneAtOnce;
    };
    const Case cases[] = {{3, 2, false}, {1, 0, true}, {0, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.times);
        SGRepeat* repeat = SGRepeat::create(RecordingInstant::create(actions, "i"), c.times);
        // Copies keep the created count.
        auto* copy = static_cast<SGRepeat*>(repeat->copy());
        // The original is finished and its log emptied before the copy starts, so the fires of the
        // two are counted apart.
        for (SGRepeat* action : {repeat, copy})
        {
            started(action);
            EXPECT_EQ(action->isDone(), c.isDoneAtOnce);
            action->update(0.0f);
            action->update(1.0f);
            EXPECT_EQ(actions.lines.size(), static_cast<size_t>(c.fires));
            EXPECT_TRUE(action->isDone());
            actions.take();
        }
        copy->release();
    }
}

// The count is the largest 32-bit unsigned value. With a cycle of 1 s the duration equals the
// number of cycles, so it shows the clamped count directly.
TEST_F(IntervalTest, AbsurdRepeatCountsAreClamped)
{
    SGRepeat* repeat = SGRepeat::create(SGDelayTime::create(1.0f), 4294967295u);
    ASSERT_NE(repeat, nullptr);
    EXPECT_FLOAT_EQ(repeat->getDuration(), static_cast<float>(SGRepeat::kMaxTimes));
}

// The 2 s action is followed by a 1 s delay to match the 3 s one. Progress 0.5 is 1.5 s, hence
// 0.75 of a and 0.5 of b. The padded action sits in a sequence that starts it on the first update,
// so b, started directly with the spawn, logs its start first.
TEST_F(IntervalTest, SpawnsPadTheShorterActionWithADelay)
{
    SGSpawn* spawn = SGSpawn::createWithTwoActions(RecordingAction::create(actions, "a", 2.0f),
                                                   RecordingAction::create(actions, "b", 3.0f));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 3.0f);
    started(spawn);
    spawn->update(0.5f);
    spawn->update(1.0f);
    EXPECT_EQ(actions.take(), "b start, a start, a 0.75, b 0.5, a 1, a stop, b 1");

    // The reverse starts with the delay.
    SGActionInterval* reversed = started(spawn->reverse());
    ASSERT_NE(reversed, nullptr);
    // At a quarter of 3 s the reversed short action is still waiting behind its 1 s delay, so b'
    // alone reports.
    reversed->update(0.25f);
    EXPECT_EQ(actions.take(), "b' start, b' 0.25");
    // The delay fills the first third, so a' gets (2/3 - 1/3) / (2/3) = 0.5.
    reversed->update(2.0f / 3);
    EXPECT_EQ(actions.take(), "a' start, a' 0.5, b' " + test::formatProgress(2.0f / 3));
}

TEST_F(IntervalTest, TargetedActionsRunOnTheirForcedTarget)
{
    SGNode* forced = makeNode("forced");
    forced->setScale(1.0f);
    // Halfway from 1 to 3 the scale is 2, and it must show on the forced node while the runner
    // stays at 1. The run uses the copy, which refers to the same forced node instead of a copied
    // one.
    SGTargetedAction* targeted = SGTargetedAction::create(forced, SGScaleTo::create(1.0f, 3.0f));
    EXPECT_EQ(targeted->getForcedTarget(), forced);
    auto* copy = static_cast<SGTargetedAction*>(targeted->copy());
    EXPECT_EQ(copy->getForcedTarget(), forced);
    SGNode* runner = makeNode("runner");
    copy->startWithTarget(runner);
    copy->update(0.5f);
    EXPECT_FLOAT_EQ(forced->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(runner->getScale(), 1.0f);
    // Stopping leaves the targeted action's own target set.
    copy->stop();
    EXPECT_EQ(copy->getTarget(), runner);
    copy->release();
    targeted->setForcedTarget(nullptr);
    EXPECT_EQ(targeted->getForcedTarget(), nullptr);
}

// After the first tick, which discards its time, a step of 1.1 s overruns the 1 s cycle by 0.1 s.
// The inner action is started again, given a tick of 0 to use up its discarded first step, and
// then the 0.1 s left over. Without that the time past the end would be lost in each cycle.
TEST_F(IntervalTest, RepeatForeverCarriesTheOvershoot)
{
    SGRepeatForever* forever =
        started(SGRepeatForever::create(RecordingAction::create(actions, "a", 1.0f)));
    EXPECT_EQ(forever->getDuration(), 0.0f);
    forever->step(0.5f);
    forever->step(1.1f);
    EXPECT_EQ(actions.take(), "a start, a 0, a 1, a start, a 0, a " + test::formatProgress(0.1f));
    EXPECT_FALSE(forever->isDone());
    // A copy goes through the interval base: FLT_EPSILON.
    SGObject* copy = forever->copy();
    EXPECT_EQ(static_cast<SGRepeatForever*>(copy)->getDuration(), FLT_EPSILON);
    copy->release();
}

TEST_F(IntervalTest, RepeatsDoNotDriftOverTenThousandFrames)
{
    SGNode* node = makeNode("n");
    node->onEnter();
    // A cycle of one second fires once at its end; 10,000 frames of 1/60 s, the first of which
    // only starts the actions, make 166.65 s.
    node->runAction(SGRepeatForever::create(SGSequence::createWithTwoActions(
        SGDelayTime::create(1.0f), RecordingInstant::create(actions, "forever"))));
    // 300 cycles of 0.5 s take 150 s, so this repeat ends within the run. Its inner action is a
    // sequence, not a bare instant, so all 300 fires are expected.
    node->runAction(SGRepeat::create(
        SGSequence::createWithTwoActions(SGDelayTime::create(0.5f),
                                         RecordingInstant::create(actions, "counted")),
        300));
    runFrames(10000, 1.0f / 60);
    int forever = 0;
    int counted = 0;
    // Two names write to this log, so a line that is not from the endless action belongs to the
    // counted one.
    for (const std::string& line : actions.lines)
    {
        (line == "forever fire" ? forever : counted) += 1;
    }
    // 166.65 s hold 166 complete cycles; time lost or gained at the cycle ends would add up and
    // change this number.
    EXPECT_EQ(forever, 166);
    EXPECT_EQ(counted, 300);
    // The finished repeat has left the node, and the endless one is still running.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->onExit();
}

// The original and its copy get different progress, and each must log from its own position. Both
// write to one log under the same names, so the last two entries are the copy's. Unlike the
// concrete eases, a sequence hands its tag on to the copy.
TEST_F(IntervalTest, CopiesRunOnTheirOwn)
{
    SGSequence* sequence = SGSequence::createWithTwoActions(
        RecordingAction::create(actions, "a", 1.0f), RecordingAction::create(actions, "b", 1.0f));
    sequence->setTag(5);
    auto* copy = static_cast<SGSequence*>(sequence->copy());
    EXPECT_EQ(copy->getTag(), 5);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
    started(sequence);
    started(copy);
    sequence->update(0.75f);
    copy->update(0.25f);
    EXPECT_EQ(actions.take(), "a start, a 1, a stop, b start, b 0.5, a start, a 0.5");
    copy->release();
}

} // namespace
