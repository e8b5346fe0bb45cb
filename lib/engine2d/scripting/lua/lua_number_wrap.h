#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace engine2d
{

// The low 32 bits of a script number truncated toward zero, i.e. the value modulo 2^32; NaN
// and infinities give 0. Defined for every double, where a plain conversion is not for values
// out of range.
inline uint32_t luaNumberLow32Bits(double value)
{
    if (!std::isfinite(value))
    {
        return 0;
    }
    double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    if (wrapped < 0)
    {
        wrapped += 4294967296.0;
    }
    return static_cast<uint32_t>(wrapped);
}

// A script number as a float: values beyond the float range become infinities rather than an
// undefined conversion.
inline float luaNumberToFloat(double value)
{
    if (value > FLT_MAX)
    {
        return HUGE_VALF;
    }
    if (value < -FLT_MAX)
    {
        return -HUGE_VALF;
    }
    return static_cast<float>(value);
}

} // namespace engine2d
