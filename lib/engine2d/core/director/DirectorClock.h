#pragma once

#include "core/platform/SGTime.h"

namespace engine2d
{

// Where the director reads the time of each frame: steady time as seconds and microseconds
// from an arbitrary start. The running program uses SystemDirectorClock; tests inject a clock
// they move by hand.
class DirectorClock
{
public:
    virtual ~DirectorClock() = default;

    // False when the clock cannot be read; out is unspecified then.
    virtual bool now(sg_timeval& out) = 0;
};

// The monotonic system clock, so wall-clock changes never make a frame step jump.
class SystemDirectorClock : public DirectorClock
{
public:
    bool now(sg_timeval& out) override;

    // The process-wide instance.
    static SystemDirectorClock* shared();
};

// A clock that moves only when told, so that each frame of a run stands for the time its
// driver gives it, however long the machine took: runs repeat frame for frame.
class SteppedDirectorClock : public DirectorClock
{
public:
    // Starts at zero; it never fails.
    bool now(sg_timeval& out) override;
    void advance(double seconds);

private:
    double m_seconds = 0.0;
};

} // namespace engine2d
