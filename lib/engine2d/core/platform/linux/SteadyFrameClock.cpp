/*
 * Reads and waits on one monotonic clock, so a time from nowNanoseconds() plus an interval fits
 * sleepUntil(), which returns at once for a past time.
 */
#include "core/platform/linux/SteadyFrameClock.h"

#include <chrono>
#include <thread>

namespace engine2d
{

std::int64_t SteadyFrameClock::nowNanoseconds()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
}

void SteadyFrameClock::sleepUntil(std::int64_t nanoseconds)
{
    const std::chrono::steady_clock::time_point wakeUp{std::chrono::nanoseconds(nanoseconds)};
    std::this_thread::sleep_until(wakeUp);
}

} // namespace engine2d
