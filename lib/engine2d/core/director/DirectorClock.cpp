#include "core/director/DirectorClock.h"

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

SystemDirectorClock* SystemDirectorClock::shared()
{
    static SystemDirectorClock clock;
    return &clock;
}

} // namespace engine2d
