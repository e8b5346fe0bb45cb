#pragma once

#include "core/platform/linux/FrameClock.h"

#include <cstdint>
#include <functional>

namespace engine2d
{

// Runs the main-loop callback on every n-th refresh of a 60 Hz refresh schedule, n being the
// frame interval. The schedule is counted on an injected clock, so it holds with or without
// vsync and tests step frames without sleeping. Missed refreshes are dropped, never queued.
// Main thread only.
class FramePacer
{
public:
    static constexpr int kRefreshesPerSecond = 60;
    // One minute: longer intervals are cut to it.
    static constexpr int kMaxFrameInterval = 3600;

    // Refreshes per frame for an animation interval: the whole part of seconds × 60
    // (1/60 s → 1, 1/30 s → 2, 0.25 s → 15). Intervals shorter than one refresh, negative
    // or not a number give 1, so the pacer never stalls; longer than a minute give the cap.
    static int frameIntervalForSeconds(double seconds);

    explicit FramePacer(FrameClock& clock);

    // Called once per frame. It may change the interval, restart or stop the pacer, or
    // destroy it: the pacer touches none of its own state after the call.
    void setCallback(std::function<void()> callback);

    // Stores the interval computed from the seconds and starts a new schedule with it,
    // replacing the running one.
    void setAnimationInterval(double seconds);

    // Starts a new schedule with the stored interval, replacing the running one: the first
    // frame is due n refreshes from now.
    void start();
    void stop();
    bool isRunning() const;

    // Unpaced, every frame is due as soon as the one before it has run, whatever the
    // interval: frames run as fast as they are drawn. Off by default.
    void setUnpaced(bool isUnpaced);

    // Refreshes per frame; a change takes effect at the next start.
    int getInterval() const;
    // Clamped to 1..kMaxFrameInterval.
    void setInterval(int refreshes);

    // Clock time at which the next frame is due (already past when unpaced); meaningless
    // while stopped.
    std::int64_t getNextFrameTime() const;

    // Runs the callback once if a frame is due and returns whether it ran. After a late
    // frame the next one is the first of the schedule that is still ahead.
    bool runDueFrame();

    // Sleeps on the clock until the next frame is due, then runs it. False, at once, while
    // stopped.
    bool waitAndRunFrame();

private:
    std::int64_t dueTime(std::int64_t refresh) const;

    FrameClock& m_clock;
    std::function<void()> m_callback;
    int m_interval = 1;
    bool m_isRunning = false;
    bool m_isUnpaced = false;
    // The running schedule: its interval, start and the refresh of the next frame counted
    // from the start (a multiple of the interval).
    int m_scheduleInterval = 1;
    std::int64_t m_startTime = 0;
    std::int64_t m_nextRefresh = 0;
};

} // namespace engine2d
