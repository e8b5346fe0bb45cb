#include "net/aio/EventCount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>

namespace aio
{
namespace
{

using Clock = std::chrono::steady_clock;

TEST(EventCount, NotifyAfterTheCountWasReadIsNeverLost)
{
    EventCount events;
    const uint32_t seen = events.count();
    events.notifyAll();
    // A lost notify would sleep to the deadline and report false.
    EXPECT_TRUE(events.waitChange(seen, Clock::now() + std::chrono::seconds(10)));
    EXPECT_FALSE(events.waitChange(events.count(), Clock::now() + std::chrono::milliseconds(1)));
}

TEST(EventCount, NotifyWakesEverySleeperOfAnotherThread)
{
    EventCount events;
    std::promise<void> firstReady;
    std::promise<void> secondReady;
    // Each waiter reads the count itself: the notify finds it asleep or about to sleep, and
    // must end its wait either way, long before its deadline.
    auto wait = [&events](std::promise<void>& ready)
    {
        const uint32_t seen = events.count();
        ready.set_value();
        return events.waitChange(seen, Clock::now() + std::chrono::seconds(60));
    };
    auto first = std::async(std::launch::async, wait, std::ref(firstReady));
    auto second = std::async(std::launch::async, wait, std::ref(secondReady));
    firstReady.get_future().wait();
    secondReady.get_future().wait();
    events.notifyAll();
    ASSERT_EQ(first.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    ASSERT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
}

} // namespace
} // namespace aio
