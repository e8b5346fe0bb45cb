#pragma once

#include <cstdint>

namespace engine2d
{

// The time source of the frame pacer: steady time in nanoseconds from an arbitrary start.
// The running program uses the steady clock; tests inject a clock they move by hand.
class FrameClock
{
public:
    virtual ~FrameClock() = default;

    virtual std::int64_t nowNanoseconds() = 0;

    // Returns once the clock reads at least the given time. A test clock jumps there.
    virtual void sleepUntil(std::int64_t nanoseconds) = 0;
};

} // namespace engine2d
