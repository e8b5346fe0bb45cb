#pragma once

#include <cmath>
#include <limits>

namespace engine2d::extension
{

// A frame position as an int frame index: cut toward zero, held within the int range, 0 for
// NaN. Speeds and delays that files and scripts give can carry the float products of the
// frame clock anywhere, where a plain conversion would be undefined.
inline int frameIndexOf(double frames)
{
    if (std::isnan(frames))
    {
        return 0;
    }
    if (frames <= static_cast<double>(std::numeric_limits<int>::min()))
    {
        return std::numeric_limits<int>::min();
    }
    if (frames >= static_cast<double>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(frames);
}

} // namespace engine2d::extension
