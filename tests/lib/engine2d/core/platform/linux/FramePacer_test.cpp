#include "core/platform/linux/FramePacer.h"

#include "support/FakeFrameClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using engine2d::FramePacer;
using engine2d_test::FakeFrameClock;

namespace
{
// A pacer on a fake clock that records at which refresh (counted from the clock's start)
// each frame ran.
struct PacedLoop
{
    FakeFrameClock clock;
    FramePacer pacer{clock};
    std::vector<int> frames;
    int refresh = 0;

    PacedLoop()
    {
        pacer.setCallback([this] { frames.push_back(refresh); });
    }

    void runRefreshes(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            clock.advanceRefreshes(1);
            ++refresh;
            pacer.runDueFrame();
        }
    }
};
} // namespace

TEST(FramePacer, FrameIntervalIsTheWholeRefreshCount)
{
    struct Case
    {
        double seconds;
        int refreshes;
    };
    const Case cases[] = {
        {1.0 / 60, 1},
        {1.0 / 30, 2},
        {0.25, 15},
        {0.05, 3},
        {0.01, 1}, // shorter than a refresh: every refresh, never a stalled loop
        {0.0, 1},
        {-2.0, 1},
        {std::nan(""), 1},
        {59.99, 3599},
        {1e300, FramePacer::kMaxFrameInterval},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FramePacer::frameIntervalForSeconds(c.seconds), c.refreshes);
    }
}

TEST(FramePacer, RunsOnEveryNthRefresh)
{
    struct Case
    {
        double seconds;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {1.0 / 60, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {1.0 / 30, {2, 4, 6, 8, 10, 12, 14, 16}},
        {0.1, {6, 12}},
        {0.25, {15}}, // the paused director's interval
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        PacedLoop loop;
        loop.pacer.setAnimationInterval(c.seconds);
        loop.runRefreshes(16);
        EXPECT_EQ(loop.frames, c.frames);
    }
}

TEST(FramePacer, PausedIntervalRunsEveryFifteenthRefresh)
{
    PacedLoop loop;
    loop.pacer.setAnimationInterval(0.25);
    loop.runRefreshes(61);
    EXPECT_EQ(loop.frames, (std::vector<int>{15, 30, 45, 60}));
}

TEST(FramePacer, IntervalChangedInsideAFrameStartsFromThatFrame)
{
    // As the director does: pause inside frame 4, resume inside the second paused frame.
    PacedLoop loop;
    loop.pacer.setCallback(
        [&loop]
        {
            loop.frames.push_back(loop.refresh);
            if (loop.refresh == 4)
            {
                loop.pacer.setAnimationInterval(0.25);
            }
            else if (loop.refresh == 34)
            {
                loop.pacer.setAnimationInterval(1.0 / 60);
            }
        });
    loop.pacer.setAnimationInterval(1.0 / 60);
    loop.runRefreshes(37);
    EXPECT_EQ(loop.frames, (std::vector<int>{1, 2, 3, 4, 19, 34, 35, 36, 37}));
}

TEST(FramePacer, DueExactlyAtTheRefresh)
{
    FakeFrameClock clock;
    FramePacer pacer(clock);
    int frames = 0;
    pacer.setCallback([&frames] { ++frames; });
    pacer.start();
    EXPECT_FALSE(pacer.runDueFrame());
    // 1/60 s is 16666666.67 ns: the refresh is due from the next whole nanosecond.
    clock.advance(16666666);
    EXPECT_FALSE(pacer.runDueFrame());
    clock.advance(1);
    EXPECT_TRUE(pacer.runDueFrame());
    EXPECT_FALSE(pacer.runDueFrame());
    EXPECT_EQ(frames, 1);
}

TEST(FramePacer, LateFramesAreNotMadeUp)
{
    PacedLoop loop;
    loop.pacer.setAnimationInterval(1.0 / 30);
    // A frame that took seven refreshes: one frame runs, the next is the schedule's refresh 8.
    loop.clock.advanceRefreshes(7);
    loop.refresh = 7;
    EXPECT_TRUE(loop.pacer.runDueFrame());
    EXPECT_FALSE(loop.pacer.runDueFrame());
    loop.runRefreshes(3);
    EXPECT_EQ(loop.frames, (std::vector<int>{7, 8, 10}));
}

TEST(FramePacer, RestartReplacesTheSchedule)
{
    FakeFrameClock clock;
    FramePacer pacer(clock);
    int frames = 0;
    pacer.setCallback([&frames] { ++frames; });
    const std::int64_t halfRefresh = FakeFrameClock::kRefreshNanoseconds / 2;
    pacer.start();
    clock.advance(halfRefresh);
    pacer.start();
    pacer.start();
    // One schedule, half a refresh behind the first: nothing at 1 refresh, a frame at 1.5.
    clock.advance(halfRefresh);
    EXPECT_FALSE(pacer.runDueFrame());
    clock.advance(halfRefresh + 1);
    EXPECT_TRUE(pacer.runDueFrame());
    EXPECT_FALSE(pacer.runDueFrame());
    EXPECT_EQ(frames, 1);
}

TEST(FramePacer, StoredIntervalIsClampedAndWaitsForTheNextStart)
{
    PacedLoop loop;
    loop.pacer.setInterval(0);
    EXPECT_EQ(loop.pacer.getInterval(), 1);
    loop.pacer.setInterval(100000);
    EXPECT_EQ(loop.pacer.getInterval(), FramePacer::kMaxFrameInterval);

    loop.pacer.setInterval(1);
    loop.pacer.start();
    loop.pacer.setInterval(3);
    loop.runRefreshes(2);
    loop.pacer.start();
    loop.runRefreshes(6);
    EXPECT_EQ(loop.frames, (std::vector<int>{1, 2, 5, 8}));
}

TEST(FramePacer, WaitingSleepsOnTheClockUntilTheFrame)
{
    FakeFrameClock clock;
    FramePacer pacer(clock);
    int frames = 0;
    pacer.setCallback([&frames] { ++frames; });
    EXPECT_FALSE(pacer.waitAndRunFrame()); // not started: returns at once
    EXPECT_EQ(clock.nowNanoseconds(), 0);

    pacer.setAnimationInterval(0.25);
    EXPECT_TRUE(pacer.waitAndRunFrame());
    EXPECT_EQ(clock.nowNanoseconds(), 250000000);
    EXPECT_TRUE(pacer.waitAndRunFrame());
    EXPECT_EQ(clock.nowNanoseconds(), 500000000);
    EXPECT_EQ(frames, 2);

    pacer.stop();
    EXPECT_FALSE(pacer.isRunning());
    EXPECT_FALSE(pacer.waitAndRunFrame());
    EXPECT_EQ(clock.nowNanoseconds(), 500000000);
}

TEST(FramePacer, CallbackMayStopOrDestroyThePacer)
{
    FakeFrameClock clock;
    auto pacer = std::make_unique<FramePacer>(clock);
    pacer->setCallback([&pacer] { pacer->stop(); });
    pacer->start();
    EXPECT_TRUE(pacer->waitAndRunFrame());
    EXPECT_FALSE(pacer->isRunning());
    EXPECT_FALSE(pacer->waitAndRunFrame());

    // The engine's shutdown ends the frame loop from inside its last frame.
    pacer->setCallback([&pacer] { pacer.reset(); });
    pacer->start();
    EXPECT_TRUE(pacer->waitAndRunFrame());
    EXPECT_EQ(pacer, nullptr);
}

TEST(FramePacer, UnpacedFramesRunBackToBackAndPacingComesBack)
{
    PacedLoop loop;
    loop.pacer.setAnimationInterval(0.25);
    loop.pacer.setUnpaced(true);
    // No time passes and no sleep is needed, whatever the interval.
    EXPECT_TRUE(loop.pacer.waitAndRunFrame());
    EXPECT_TRUE(loop.pacer.runDueFrame());
    EXPECT_TRUE(loop.pacer.waitAndRunFrame());
    EXPECT_EQ(loop.clock.nowNanoseconds(), 0);
    EXPECT_EQ(loop.frames.size(), 3u);

    // Paced again, the running schedule holds: the next frame is its fifteenth refresh.
    loop.pacer.setUnpaced(false);
    loop.runRefreshes(15);
    EXPECT_EQ(loop.frames, (std::vector<int>{0, 0, 0, 15}));
}
