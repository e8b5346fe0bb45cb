#pragma once

#include "core/platform/linux/FrameClock.h"

namespace engine2d
{

// The real frame clock: std::chrono::steady_clock, sleeping the calling thread.
class SteadyFrameClock : public FrameClock
{
public:
    std::int64_t nowNanoseconds() override;
    void sleepUntil(std::int64_t nanoseconds) override;
};

} // namespace engine2d
