#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

// Conversions of script numbers (doubles) to native numbers, defined for every double where a
// plain cast is undefined for values out of range.
namespace engine2d
{

// Converts a Lua number for an integral or enum parameter: truncate toward zero (NaN gives 0),
// then types of 32 bits or more saturate at their range, so -1 for an unsigned index gives 0,
// and narrower types go through a 32-bit integer and keep its low bits, so 256 for a byte
// gives 0 and -1 gives 255.
template <typename T> T luaNumberTo(double value)
{
    if constexpr (std::is_enum_v<T>)
    {
        return static_cast<T>(luaNumberTo<std::underlying_type_t<T>>(value));
    }
    else
    {
        static_assert(std::is_integral_v<T>, "integral parameter expected");
        if (std::isnan(value))
        {
            return 0;
        }
        const double truncated = std::trunc(value);
        if constexpr (sizeof(T) >= 4)
        {
            using Limits = std::numeric_limits<T>;
            if (truncated <= static_cast<double>(Limits::min()))
            {
                return Limits::min();
            }
            // The maximum of a 64-bit type rounds up as a double; compare with >=.
            if (truncated >= static_cast<double>(Limits::max()))
            {
                return Limits::max();
            }
            return static_cast<T>(truncated);
        }
        else
        {
            const int32_t wide = luaNumberTo<int32_t>(truncated);
            return static_cast<T>(
                static_cast<uint32_t>(wide) &
                static_cast<uint32_t>(std::numeric_limits<std::make_unsigned_t<T>>::max()));
        }
    }
}

// The low 32 bits of a script number truncated toward zero, i.e. the value modulo 2^32, so
// that 4294967295 and -1 give the same bits; NaN and infinities give 0.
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
