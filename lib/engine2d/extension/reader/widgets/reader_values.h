#pragma once

#include "core/base/sg_color.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine2d::extension
{

// An enumerator read from a file: the value when it lies in [0, last], else the enumerator 0,
// so that a number no enumerator names never reaches a setter.
template <typename Enum> Enum enumFromFile(int value, Enum last)
{
    return value >= 0 && value <= static_cast<int>(last) ? static_cast<Enum>(value)
                                                         : static_cast<Enum>(0);
}

// Colour components and opacities keep the low eight bits of the number read.
inline uint8_t lowByte(int value)
{
    return static_cast<uint8_t>(value);
}

// A number read as a float and used as an int: cut toward zero, clamped to the int range, and
// 0 for a NaN.
inline int intFromFloat(float value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    if (value >= static_cast<float>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<float>(std::numeric_limits<int>::min()))
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

inline sgColor3B colorFromFile(int red, int green, int blue)
{
    return sgColor3B{lowByte(red), lowByte(green), lowByte(blue)};
}

} // namespace engine2d::extension
