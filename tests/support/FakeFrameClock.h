#pragma once

#include "core/platform/linux/FrameClock.h"

#include <cstdint>

namespace engine2d_test
{

// A frame clock that only moves when the test moves it; sleeping jumps to the wake-up time.
class FakeFrameClock : public engine2d::FrameClock
{
public:
    // ceil(1e9 / 60): advancing by whole refreshes never lands short of a due refresh.
    static constexpr std::int64_t kRefreshNanoseconds = 16666667;

    std::int64_t nowNanoseconds() override
    {
        return m_now;
    }

    void sleepUntil(std::int64_t nanoseconds) override
    {
        if (nanoseconds > m_now)
        {
            m_now = nanoseconds;
        }
    }

    void advance(std::int64_t nanoseconds)
    {
        m_now += nanoseconds;
    }

    void advanceRefreshes(std::int64_t refreshes)
    {
        m_now += refreshes * kRefreshNanoseconds;
    }

private:
    std::int64_t m_now = 0;
};

} // namespace engine2d_test
