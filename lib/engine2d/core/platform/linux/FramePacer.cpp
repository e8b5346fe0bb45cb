/*
 * Decides when the next main-loop frame is due and runs it. Starting anchors a schedule at the
 * clock's current time; each due frame then moves the schedule past the present before the
 * callback is called. Due times are computed from the anchor and a whole refresh number, so
 * rounding errors do not add up over a long run.
 */
#include "core/platform/linux/FramePacer.h"

#include <algorithm>
#include <utility>

namespace engine2d
{

namespace
{
constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// Whole refreshes in elapsed nanoseconds, split so that no product overflows. Refresh k is
// due at ceil(k × 1e9 / 60) nanoseconds, which makes this the exact inverse of dueTime.
std::int64_t refreshesIn(std::int64_t elapsed)
{
    // For 1.5 s this gives 60 + 30 = 90 refreshes.
    const std::int64_t seconds = elapsed / kNanosecondsPerSecond;
    const std::int64_t rest = elapsed % kNanosecondsPerSecond;
    return seconds * FramePacer::kRefreshesPerSecond +
           rest * FramePacer::kRefreshesPerSecond / kNanosecondsPerSecond;
}
} // namespace

int FramePacer::frameIntervalForSeconds(double seconds)
{
    const double refreshes = seconds * 60.0;
    // Written as a negation so that NaN, which fails every comparison, also ends up here instead
    // of in the cast.
    if (!(refreshes >= 1.0))
    {
        return 1;
    }
    if (refreshes >= kMaxFrameInterval)
    {
        return kMaxFrameInterval;
    }
    return static_cast<int>(refreshes);
}

FramePacer::FramePacer(FrameClock& clock) : m_clock(clock)
{
}

void FramePacer::setCallback(std::function<void()> callback)
{
    m_callback = std::move(callback);
}

void FramePacer::setAnimationInterval(double seconds)
{
    m_interval = frameIntervalForSeconds(seconds);
    start();
}

void FramePacer::start()
{
    m_isRunning = true;
    // The running schedule keeps its own copy, so setInterval cannot shift frames that are already
    // planned.
    m_scheduleInterval = m_interval;
    m_startTime = m_clock.nowNanoseconds();
    m_nextRefresh = m_interval;
}

void FramePacer::stop()
{
    m_isRunning = false;
}

bool FramePacer::isRunning() const
{
    return m_isRunning;
}

void FramePacer::setUnpaced(bool isUnpaced)
{
    m_isUnpaced = isUnpaced;
}

int FramePacer::getInterval() const
{
    return m_interval;
}

void FramePacer::setInterval(int refreshes)
{
    m_interval = std::clamp(refreshes, 1, kMaxFrameInterval);
}

std::int64_t FramePacer::getNextFrameTime() const
{
    return m_isUnpaced ? m_startTime : dueTime(m_nextRefresh);
}

bool FramePacer::runDueFrame()
{
    if (!m_isRunning)
    {
        return false;
    }
    const std::int64_t now = m_clock.nowNanoseconds();
    if (!m_isUnpaced && now < dueTime(m_nextRefresh))
    {
        return false;
    }
    const std::int64_t passed = refreshesIn(now - m_startTime);
    // The next multiple of the interval after now: with interval 2 and 5 refreshes passed, (2 + 1)
    // * 2 = 6.
    m_nextRefresh = (passed / m_scheduleInterval + 1) * m_scheduleInterval;

    // The callback may destroy this pacer, so it runs from a copy and nothing follows it.
    const std::function<void()> callback = m_callback;
    if (callback)
    {
        callback();
    }
    return true;
}

bool FramePacer::waitAndRunFrame()
{
    if (!m_isRunning)
    {
        return false;
    }
    m_clock.sleepUntil(getNextFrameTime());
    return runDueFrame();
}

std::int64_t FramePacer::dueTime(std::int64_t refresh) const
{
    const std::int64_t seconds = refresh / kRefreshesPerSecond;
    const std::int64_t rest = refresh % kRefreshesPerSecond;
    // Adding 59 rounds up: refresh 1 is due at 16666667 ns. At 16666666 ns refreshesIn would still
    // count 0, and the same refresh would be scheduled twice.
    return m_startTime + seconds * kNanosecondsPerSecond +
           (rest * kNanosecondsPerSecond + kRefreshesPerSecond - 1) / kRefreshesPerSecond;
}

} // namespace engine2d
