/*
 * Drives the scheduler frame by frame and compares the calls it makes, in order and with their
 * seconds, with one expected line. Recorder objects and a fake script engine write the calls to
 * logs, and hooks inside the callbacks change the schedule while it is being walked. A timer's
 * first update just starts it, so its time counts from the second frame on, which explains the
 * figures in the timer tests. The fixture also checks ownership: once the scheduler is gone, each
 * recorder must be back to a single reference.
 */
#include "core/scheduler/SGScheduler.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "lib/engine2d/core/script/FakeScriptEngine.h"
#include "support/join_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::FakeScriptEngine;
using engine2d::test::joinLines;
using engine2d::test::ScriptEngineLog;

namespace
{

// A scheduled object that writes "name what seconds" for each call it gets and can run a hook
// from inside its update or callbacks.
class Recorder : public SGObject
{
public:
    // The log is a reference shared by the recorders of a test, so one list shows the order of
    // calls across targets.
    Recorder(std::vector<std::string>& calls, std::string name)
        : m_calls(calls), m_name(std::move(name))
    {
    }

    void update(float dt) override
    {
        // Written before the hook runs, so this call is logged even when the hook unschedules its
        // own target.
        record("update", dt);
        run(onUpdate);
    }

    void tick(float seconds)
    {
        record("tick", seconds);
        run(onTick);
    }

    void tock(float seconds)
    {
        record("tock", seconds);
        run(onTock);
    }

    std::function<void()> onUpdate;
    std::function<void()> onTick;
    std::function<void()> onTock;

private:
    void record(const char* what, float seconds)
    {
        // %g prints at most six significant digits, so the float 0.2 shows as "0.2" and 1 as "1";
        // the expected strings depend on it.
        char text[64];
        std::snprintf(text, sizeof text, "%s %s %g", m_name.c_str(), what,
                      static_cast<double>(seconds));
        m_calls.push_back(text);
    }

    static void run(const std::function<void()>& hook)
    {
        // Calling an empty std::function throws, and many recorders have no hook.
        if (hook)
        {
            hook();
        }
    }

    std::vector<std::string>& m_calls;
    std::string m_name;
};

const SGScheduleCallback kTick = scheduleCallbackOf(&Recorder::tick);
const SGScheduleCallback kTock = scheduleCallbackOf(&Recorder::tock);

class SchedulerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(new FakeScriptEngine(log));
        scheduler = new SGScheduler();
    }

    void TearDown() override
    {
        // The scheduler goes first, since it holds references to its targets; what is left on a
        // recorder must be the one reference from new.
        scheduler->release();
        for (Recorder* recorder : recorders)
        {
            EXPECT_EQ(recorder->retainCount(), 1u) << "the scheduler kept a reference";
            recorder->release();
        }
        SGAutoreleasePoolManager::purgeSharedManager();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    }

    Recorder* makeRecorder(const std::string& name)
    {
        // The fixture keeps the reference from new until TearDown, so a test may read a recorder's
        // count after the scheduler has let go of it.
        recorders.push_back(new Recorder(calls, name));
        return recorders.back();
    }

    void runFrames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
        {
            scheduler->update(dt);
            // As the frame loop does: objects autoreleased during the frame go at its end.
            SGAutoreleasePoolManager::sharedManager()->pop();
        }
    }

    ScriptEngineLog log;
    SGScheduler* scheduler = nullptr;
    std::vector<std::string> calls;
    std::vector<Recorder*> recorders;
};

TEST_F(SchedulerTest, LimitsTheStepBeforeScalingIt)
{
    struct Case
    {
        float maxStep;
        float timeScale;
        float frame;
        const char* expected;
    };
    // First row: 0.5 is cut to 0.1 and then doubled to 0.2; scaling first would give 1.0, cut to
    // 0.1. Last row: 0.5 is under the limit of 1 and is halved to 0.25.
    const Case cases[] = {
        {0.1f, 2.0f, 0.5f, "a update 0.2, a tick 0.2"},
        {-1.0f, 1.0f, 0.5f, "a update 0.5, a tick 0.5"}, // the default: no limit
        {0.0f, 1.0f, 0.5f, "a update 0.5, a tick 0.5"},  // 0 is no limit either
        {1.0f, 0.5f, 0.5f, "a update 0.25, a tick 0.25"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        Recorder* a = makeRecorder("a");
        scheduler->setMaxSecondPerFrame(c.maxStep);
        scheduler->setTimeScale(c.timeScale);
        scheduler->scheduleUpdateForTarget(a, 0, false);
        scheduler->scheduleCallback(kTick, a, 0.0f, false);
        runFrames(1, c.frame); // the timer's first update only starts it
        calls.clear();
        runFrames(1, c.frame);
        EXPECT_EQ(joinLines(calls), c.expected);
        // The recorder lives until TearDown, so without this it would go on writing into the next
        // row's log.
        scheduler->unscheduleAllForTarget(a);
        calls.clear();
    }
}

TEST_F(SchedulerTest, FiresTimersByIntervalRepeatAndDelay)
{
    struct Case
    {
        const char* name;
        float interval;
        uint32_t repeat;
        float delay;
        const char* expected; // the elapsed times the callback got over ten frames of 0.25 s
    };
    // Of the ten frames the first starts the timer, leaving nine that count. With interval 0.5 and
    // repeat 2 the calls come in frames 3, 5 and 7: repeat is the number of calls after the first.
    // In the last row the delay ends in frame 3, and the 0.75 s intervals end in frames 6 and 9;
    // the next would need frame 12.
    const Case cases[] = {
        {"every frame", 0.0f, kSGRepeatForever, 0.0f,
         "a tick 0.25, a tick 0.25, a tick 0.25, a tick 0.25, a tick 0.25, a tick 0.25, "
         "a tick 0.25, a tick 0.25, a tick 0.25"},
        {"repeat 0 fires once", 0.5f, 0, 0.0f, "a tick 0.5"},
        {"repeat 2 fires three times", 0.5f, 2, 0.0f, "a tick 0.5, a tick 0.5, a tick 0.5"},
        {"the delay counts as one execution", 0.5f, 1, 1.0f, "a tick 1, a tick 0.5"},
        {"forever after a delay", 0.75f, kSGRepeatForever, 0.5f,
         "a tick 0.5, a tick 0.75, a tick 0.75"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recorder* a = makeRecorder("a");
        scheduler->scheduleCallback(kTick, a, c.interval, c.repeat, c.delay, false);
        runFrames(10, 0.25f);
        EXPECT_EQ(joinLines(calls), c.expected);
        scheduler->unscheduleAllForTarget(a);
        calls.clear();
    }
}

TEST_F(SchedulerTest, ReleasesATargetWhoseLastTimerRanOut)
{
    Recorder* a = makeRecorder("a");
    scheduler->scheduleCallback(kTick, a, 0.0f, 0, 0.0f, false);
    EXPECT_EQ(a->retainCount(), 2u);
    // Frame 1 starts the timer, frame 2 makes its single call, and frame 3 shows that nothing
    // follows.
    runFrames(3, 0.25f);
    EXPECT_EQ(joinLines(calls), "a tick 0.25");
    EXPECT_EQ(a->retainCount(), 1u);
}

TEST_F(SchedulerTest, SchedulingACallbackAgainOnlyChangesItsInterval)
{
    Recorder* a = makeRecorder("a");
    scheduler->scheduleCallback(kTick, a, 0.0f, 0, 0.0f, false);
    scheduler->scheduleCallback(kTick, a, 0.5f, kSGRepeatForever, 0.0f, false);
    // Four of the five frames count, 1 s in all: enough for a second call after another 0.5 s if
    // the repeat had changed to forever.
    runFrames(5, 0.25f);
    // Still one timer, still one firing (repeat 0), but only after the new interval.
    EXPECT_EQ(joinLines(calls), "a tick 0.5");
}

TEST_F(SchedulerTest, UpdatesTargetsByPriorityThenRegistration)
{
    // Lower numbers run first, negative ones included. Equal priorities keep the order of
    // registration: a before e, c before f, d before h.
    const std::pair<const char*, int> registrations[] = {
        {"a", -5}, {"b", -10}, {"c", 0}, {"d", 3}, {"e", -5}, {"f", 0}, {"g", 1}, {"h", 3},
    };
    for (const auto& [name, priority] : registrations)
    {
        scheduler->scheduleUpdateForTarget(makeRecorder(name), priority, false);
    }
    // A target registered again keeps its first priority and place.
    scheduler->scheduleUpdateForTarget(recorders[0], 100, false);
    // Had the second registration counted, a would run last, with priority 100.
    runFrames(1, 1.0f);
    EXPECT_EQ(joinLines(calls), "b update 1, a update 1, e update 1, c update 1, f update 1, "
                                "g update 1, d update 1, h update 1");
}

TEST_F(SchedulerTest, PausesAndResumesTargets)
{
    Recorder* a = makeRecorder("a");
    Recorder* b = makeRecorder("b");
    EXPECT_FALSE(scheduler->isTargetPaused(a)); // never scheduled
    scheduler->scheduleUpdateForTarget(a, 0, false);
    scheduler->scheduleCallback(kTick, a, 0.0f, false);
    scheduler->scheduleCallback(kTick, b, 0.0f, true);
    // An entry that exists keeps its paused flag: b stays paused.
    scheduler->scheduleCallback(kTock, b, 0.0f, false);
    EXPECT_TRUE(scheduler->isTargetPaused(b));

    runFrames(1, 0.25f); // starts a's timer; b's stays unstarted
    calls.clear();

    scheduler->pauseTarget(a);
    EXPECT_TRUE(scheduler->isTargetPaused(a));
    runFrames(2, 0.25f);
    EXPECT_EQ(joinLines(calls), "");

    scheduler->resumeTarget(a);
    scheduler->resumeTarget(b);
    EXPECT_FALSE(scheduler->isTargetPaused(a));
    // The first of these frames calls a and just starts b's two timers, so b appears in the
    // second. Within a frame, per-frame updates run before timers.
    runFrames(2, 0.25f);
    // Paused frames do not count towards a timer; b's timers only start now.
    EXPECT_EQ(joinLines(calls), "a update 0.25, a tick 0.25, "
                                "a update 0.25, a tick 0.25, b tick 0.25, b tock 0.25");
}

TEST_F(SchedulerTest, ACallbackThatUnschedulesItselfFinishesAndTheNextTimerStillRuns)
{
    Recorder* a = makeRecorder("a");
    scheduler->scheduleCallback(kTick, a, 0.0f, false);
    scheduler->scheduleCallback(kTock, a, 0.0f, false);
    // Removes the timer that is running from the timers being walked. The next one, tock, must not
    // be skipped for it: frame 2 gives tick and tock, frame 3 just tock.
    a->onTick = [&] { scheduler->unscheduleCallback(kTick, a); };
    runFrames(3, 0.25f);
    EXPECT_EQ(joinLines(calls), "a tick 0.25, a tock 0.25, a tock 0.25");
}

TEST_F(SchedulerTest, RemovalsFromInsideCallbacksTakeEffectSafely)
{
    struct Case
    {
        const char* name;
        // Runs inside a's first tick, with a, b and c scheduled as below.
        std::function<void(SGScheduler*, Recorder*, Recorder*, Recorder*)> action;
        const char* expected;
    };
    // The timers are started in a frame of their own, so a row's text covers two frames. In the
    // first row, a loses its tock in the very frame of the change, and the second frame has b and
    // c alone.
    const Case cases[] = {
        {"a unschedules all of itself",
         [](SGScheduler* s, Recorder* a, Recorder*, Recorder*) { s->unscheduleAllForTarget(a); },
         "a tick 0.25, b tick 0.25, c tick 0.25, b tick 0.25, c tick 0.25"},
        {"a unschedules the target after it",
         [](SGScheduler* s, Recorder*, Recorder* b, Recorder*) { s->unscheduleAllForTarget(b); },
         "a tick 0.25, a tock 0.25, c tick 0.25, a tick 0.25, a tock 0.25, c tick 0.25"},
        {"a unschedules everything",
         [](SGScheduler* s, Recorder*, Recorder*, Recorder*) { s->unscheduleAll(); },
         "a tick 0.25"},
        {"a removes its second timer and schedules a new one",
         [](SGScheduler* s, Recorder* a, Recorder*, Recorder*)
         {
             s->unscheduleCallback(kTock, a);
             s->scheduleCallback(kTock, a, 0.0f, 0, 0.0f, false);
         },
         // The new timer is reached in the same pass, where its first update only starts it.
         "a tick 0.25, b tick 0.25, c tick 0.25, a tick 0.25, a tock 0.25, b tick 0.25, "
         "c tick 0.25"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recorder* a = makeRecorder("a");
        Recorder* b = makeRecorder("b");
        Recorder* cc = makeRecorder("c");
        scheduler->scheduleCallback(kTick, a, 0.0f, false);
        scheduler->scheduleCallback(kTock, a, 0.0f, false);
        scheduler->scheduleCallback(kTick, b, 0.0f, false);
        scheduler->scheduleCallback(kTick, cc, 0.0f, false);
        runFrames(1, 0.25f);
        bool isFirst = true;
        a->onTick = [&]
        {
            if (isFirst)
            {
                // Cleared before the action, so the change is made in the first tick alone.
                isFirst = false;
                c.action(scheduler, a, b, cc);
            }
        };
        runFrames(2, 0.25f);
        EXPECT_EQ(joinLines(calls), c.expected);
        // a's hook refers to locals of this pass of the loop, so the scheduler must not call it
        // once the pass ends.
        scheduler->unscheduleAll();
        calls.clear();
    }
}

TEST_F(SchedulerTest, UnschedulingAnUpdateDuringTheFrameOnlyMarksIt)
{
    Recorder* a = makeRecorder("a");
    Recorder* b = makeRecorder("b");
    scheduler->scheduleUpdateForTarget(a, 0, false);
    scheduler->scheduleUpdateForTarget(b, 0, false);
    a->onUpdate = [&]
    {
        // b comes after a in the same frame, and the mark alone has to keep its update from
        // running.
        scheduler->unscheduleUpdateForTarget(a);
        scheduler->unscheduleUpdateForTarget(b);
        EXPECT_EQ(b->retainCount(), 2u); // still held until the end of the frame
    };
    runFrames(2, 1.0f);
    EXPECT_EQ(joinLines(calls), "a update 1");
    EXPECT_EQ(b->retainCount(), 1u);
}

TEST_F(SchedulerTest, AnUpdateScheduledAgainWhileMarkedStays)
{
    Recorder* a = makeRecorder("a");
    scheduler->scheduleUpdateForTarget(a, 0, false);
    a->onUpdate = [&]
    {
        scheduler->unscheduleUpdateForTarget(a);
        // The entry marked a line earlier is wanted again. One update in each of the two frames
        // shows that it neither went away nor was doubled.
        scheduler->scheduleUpdateForTarget(a, 0, false);
    };
    runFrames(2, 1.0f);
    EXPECT_EQ(joinLines(calls), "a update 1, a update 1");
}

TEST_F(SchedulerTest, UnscheduleAllWithMinPriorityZero)
{
    Recorder* withTimers = makeRecorder("t");
    Recorder* negative = makeRecorder("n");
    Recorder* zero = makeRecorder("z");
    Recorder* positive = makeRecorder("p");
    scheduler->scheduleUpdateForTarget(withTimers, -5, false);
    scheduler->scheduleCallback(kTick, withTimers, 0.0f, false);
    scheduler->scheduleUpdateForTarget(negative, -5, false);
    scheduler->scheduleUpdateForTarget(zero, 0, false);
    scheduler->scheduleUpdateForTarget(positive, 2, false);
    scheduler->scheduleScriptFunc(9, 0.0f, false);

    // Drops updates of priority 0 or more, together with callback timers and script functions,
    // which were given no priority; so handler 9 is removed as well.
    scheduler->unscheduleAllWithMinPriority(0);
    runFrames(2, 1.0f);
    // A target with timers loses its negative-priority update too; other negative ones stay.
    EXPECT_EQ(joinLines(calls), "n update 1, n update 1");
    EXPECT_EQ(joinLines(log.events), "removeHandler 9");
}

TEST_F(SchedulerTest, RunsScriptFunctionsUntilTheirEntryIsUnscheduled)
{
    const unsigned int first = scheduler->scheduleScriptFunc(7, 0.5f, false);
    const unsigned int second = scheduler->scheduleScriptFunc(8, 0.0f, true);
    EXPECT_EQ(second, first + 1);
    scheduler->unscheduleScriptEntry(second + 100); // unknown ids do nothing

    runFrames(3, 0.25f);
    EXPECT_EQ(joinLines(log.events), "scheduler 7 0.5"); // 8 is paused
    log.events.clear();

    // A script function that unschedules its own entry runs to its end; the entry goes at the
    // next update, which drops the handler.
    log.functions[7] = [&]
    {
        scheduler->unscheduleScriptEntry(first);
        return 0;
    };
    // The first frame counts 0.25 s, the second reaches 0.5 s and makes the call, and the third
    // drops the handler.
    runFrames(3, 0.25f);
    EXPECT_EQ(joinLines(log.events), "scheduler 7 0.5, removeHandler 7");
}

TEST_F(SchedulerTest, AScriptFunctionMayUnscheduleEverything)
{
    scheduler->scheduleScriptFunc(1, 0.0f, false);
    scheduler->scheduleScriptFunc(2, 0.0f, false);
    log.functions[2] = [&]
    {
        scheduler->unscheduleAll();
        return 0;
    };
    // Frame 1 starts both entries, frame 2 calls 2, and frame 3 finds nothing left to run.
    runFrames(3, 0.25f);
    // Entries run from the last to the first; 2 empties the array, so 1 never runs.
    EXPECT_EQ(joinLines(log.events), "scheduler 2 0.25, removeHandler 1, removeHandler 2");
}

TEST_F(SchedulerTest, UnscheduleScriptEntryBeforeAnyScriptFunctionDoesNothing)
{
    // No script function has been scheduled yet, so the id matches nothing, and the frame after it
    // has to run as well.
    scheduler->unscheduleScriptEntry(1);
    runFrames(1, 0.25f);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(SchedulerTest, RefusesNullTargetsAndCallbacks)
{
    Recorder* a = makeRecorder("a");
    scheduler->scheduleCallback(nullptr, a, 0.0f, false);
    scheduler->scheduleCallback(kTick, nullptr, 0.0f, false);
    scheduler->scheduleUpdateForTarget(nullptr, 0, false);
    scheduler->unscheduleCallback(kTick, nullptr);
    scheduler->unscheduleAllForTarget(nullptr);
    // Two frames, because a timer wrongly made for a null would just be started in the first and
    // called in the second.
    runFrames(2, 0.25f);
    // A refused callback must not leave a reference on its target.
    EXPECT_EQ(a->retainCount(), 1u);
}

} // namespace
