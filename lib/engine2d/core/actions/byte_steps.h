#pragma once

#include <cmath>
#include <cstdint>

namespace engine2d
{

// A colour or opacity channel computed in float: truncated toward zero and stored in a byte,
// so values outside 0 to 255 wrap. A value that is not finite gives 0.
inline uint8_t truncatedByte(float value)
{
    if (!std::isfinite(value) || std::fabs(value) > 2147483520.0f)
    {
        return 0;
    }
    return static_cast<uint8_t>(static_cast<int>(value));
}

// The channel from + (to − from) × t, the difference taken as an integer.
inline uint8_t interpolatedByte(int from, int to, float time)
{
    return truncatedByte(static_cast<float>(from) + static_cast<float>(to - from) * time);
}

} // namespace engine2d
