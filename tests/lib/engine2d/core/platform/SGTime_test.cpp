/*
 * Checks the two static time helpers: a difference worked out from fixed second and microsecond
 * pairs, and a reading of the wall clock.
 */
#include "core/platform/SGTime.h"

#include <gtest/gtest.h>

#include <chrono>

using engine2d::sg_timeval;
using engine2d::SGTime;

TEST(SGTime, TimersubGivesMilliseconds)
{
    struct Case
    {
        sg_timeval start;
        sg_timeval end;
        double milliseconds;
    };
    // The result is end minus start: from 2 s back to 1.5 s gives -500, and one microsecond gives
    // 0.001.
    const Case cases[] = {
        {{1, 500000}, {2, 0}, 500.0},
        {{2, 0}, {1, 500000}, -500.0},
        {{0, 0}, {0, 1}, 0.001},
        {{100, 250}, {100, 250}, 0.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(SGTime::timersubEngine2d(&c.start, &c.end), c.milliseconds);
    }
    const sg_timeval any = {1, 0};
    EXPECT_EQ(SGTime::timersubEngine2d(nullptr, &any), 0.0);
    EXPECT_EQ(SGTime::timersubEngine2d(&any, nullptr), 0.0);
}

TEST(SGTime, GettimeofdayFillsTheCurrentTime)
{
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    const auto before = duration_cast<seconds>(std::chrono::system_clock::now().time_since_epoch());
    // Neither -1 is a valid reading, so a field left unwritten fails the range checks below.
    sg_timeval now = {-1, -1};
    EXPECT_EQ(SGTime::gettimeofdayEngine2d(&now, nullptr), 0);
    const auto after = duration_cast<seconds>(std::chrono::system_clock::now().time_since_epoch());
    // Whole seconds taken on both sides bracket the reading.
    EXPECT_GE(now.tv_sec, before.count());
    EXPECT_LE(now.tv_sec, after.count());
    EXPECT_GE(now.tv_usec, 0);
    EXPECT_LT(now.tv_usec, 1000000);
    EXPECT_EQ(SGTime::gettimeofdayEngine2d(nullptr, nullptr), 0);
}
