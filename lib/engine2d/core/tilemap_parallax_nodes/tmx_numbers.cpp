/*
 * Converts sizes, doubles and text from maps into integers with defined results for out-of-range
 * input.
 */
#include "core/tilemap_parallax_nodes/tmx_numbers.h"

#include "core/tilemap_parallax_nodes/tmx_constants.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace engine2d
{

uint64_t tmxCellCount(const SGSize& layerSize)
{
    const double maxSide = static_cast<double>(kMaxTMXLayerCells);
    const double width = layerSize.width;
    const double height = layerSize.height;
    // The negated comparisons also refuse NaN.
    if (!(width >= 0.0 && width <= maxSide) || !(height >= 0.0 && height <= maxSide))
    {
        return kTMXInvalidCells;
    }
    const uint64_t cells = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    return cells <= kMaxTMXLayerCells ? cells : kTMXInvalidCells;
}

int tmxTruncatedInt(double value)
{
    // The bounds are exclusive and one past the int range, so -2147483648.5 still truncates to
    // INT_MIN; NaN fails both tests.
    return value > -2147483649.0 && value < 2147483648.0 ? static_cast<int>(value) : 0;
}

int tmxTextToInt(const char* text)
{
    // Parsing in long long leaves room to clamp: "3000000000" becomes INT_MAX, and "12px" gives
    // 12.
    const long long value = std::strtoll(text != nullptr ? text : "", nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace engine2d
