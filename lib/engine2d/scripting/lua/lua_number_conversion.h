#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine2d
{

// Converts a Lua number for an integral or enum parameter. A plain cast is undefined for
// values out of range, so the conversion is spelled out: truncate toward zero (NaN gives 0),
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

} // namespace engine2d
