#pragma once

#include <cstdint>

namespace engine2d
{

// Time of day as the scripts see it.
struct sg_timeval
{
    int32_t tv_sec;  // seconds
    int32_t tv_usec; // microseconds
};

// Time functions bound to the scripts.
class SGTime
{
public:
    // Fills tp with the current time of day when it is not null; the time zone argument is
    // ignored. Always returns 0.
    static int gettimeofdayEngine2d(sg_timeval* tp, void* tzp);

    // Milliseconds from start to end; 0 when either is null.
    static double timersubEngine2d(const sg_timeval* start, const sg_timeval* end);
};

} // namespace engine2d
