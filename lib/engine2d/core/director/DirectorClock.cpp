#include "core/director/DirectorClock.h"

#include <cmath>
#include <ctime>

namespace engine2d
{

bool SystemDirectorClock::now(sg_timeval& out)
{
    timespec time = {};
    if (clock_gettime(CLOCK_MONOTONIC, &time) != 0)
    {
        return false;
    }
    out.tv_sec = static_cast<int32_t>(time.tv_sec);
    out.tv_usec = static_cast<int32_t>(time.tv_nsec / 1000);
    return true;
}

bool SteppedDirectorClock::now(sg_timeval& out)
{
    // The total is rounded once, so that steps shorter than the clock's microsecond keep
    // their sum.
    const long long micros = std::llround(m_seconds * 1e6);
    out.tv_sec = static_cast<int32_t>(micros / 1000000);
    out.tv_usec = static_cast<int32_t>(micros % 1000000);
    return true;
}

void SteppedDirectorClock::advance(double seconds)
{
    m_seconds += seconds;
}

SystemDirectorClock* SystemDirectorClock::shared()
{
    static SystemDirectorClock clock;
    return &clock;
}

} // namespace engine2d
