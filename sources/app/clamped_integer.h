#pragma once

#include <cmath>
#include <limits>

namespace app
{

// A script number as an integer of type Int: the fraction dropped toward zero, values beyond
// the type's range clamped to it, NaN as 0. Converting such a double directly is undefined.
template <typename Int> Int toClampedInteger(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    // The largest double below 2^bits: the type's maximum itself may round up to 2^bits.
    const double high =
        std::nextafter(static_cast<double>(std::numeric_limits<Int>::max()) + 1.0, 0.0);
    if (value <= low)
    {
        return std::numeric_limits<Int>::min();
    }
    if (value >= high)
    {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(value);
}

} // namespace app
