/*
 * Reads the system's wall clock into small records and subtracts two of them in floating point; a
 * clock set back in between gives a negative span.
 */
#include "core/platform/SGTime.h"

#include <sys/time.h>

namespace engine2d
{

int SGTime::gettimeofdayEngine2d(sg_timeval* tp, void* tzp)
{
    if (tp == nullptr)
    {
        return 0;
    }
    timeval now = {};
    gettimeofday(&now, nullptr);
    // The record's fields are 32-bit: the seconds keep their low 32 bits.
    tp->tv_sec = static_cast<int32_t>(now.tv_sec);
    tp->tv_usec = static_cast<int32_t>(now.tv_usec);
    return 0;
}

double SGTime::timersubEngine2d(const sg_timeval* start, const sg_timeval* end)
{
    if (start == nullptr || end == nullptr)
    {
        return 0.0;
    }
    // From 1 s 900000 µs to 3 s 100000 µs is 3100 - 1900 = 1200 ms.
    return (end->tv_sec * 1000.0 + end->tv_usec / 1000.0) -
           (start->tv_sec * 1000.0 + start->tv_usec / 1000.0);
}

} // namespace engine2d
