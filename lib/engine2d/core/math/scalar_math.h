#pragma once

namespace engine2d
{

inline float squareOf(float x)
{
    return x * x;
}

// The matrix code's own conversion: it multiplies by the float 0.017453, not by π/180 in full,
// and the projections built with it depend on that rounding.
inline float degreesToRadians(float degrees)
{
    return degrees * 0.017453f;
}

// value limited to the range between the two bounds, which may come in either order.
inline float clampf(float value, float minInclusive, float maxInclusive)
{
    if (minInclusive > maxInclusive)
    {
        const float swapped = minInclusive;
        minInclusive = maxInclusive;
        maxInclusive = swapped;
    }
    if (value < minInclusive)
    {
        return minInclusive;
    }
    return value < maxInclusive ? value : maxInclusive;
}

// The smallest power of two not below x; 0 stays 0, and values above 2^31 wrap to 0.
inline unsigned int nextPowerOfTwo(unsigned int x)
{
    x = x - 1;
    x = x | (x >> 1);
    x = x | (x >> 2);
    x = x | (x >> 4);
    x = x | (x >> 8);
    x = x | (x >> 16);
    return x + 1;
}

} // namespace engine2d
