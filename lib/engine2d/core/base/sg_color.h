#pragma once

#include <cstdint>

namespace engine2d
{

// An RGB colour with one byte per channel, as nodes keep their own and displayed colours.
struct sgColor3B
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    bool operator==(const sgColor3B& other) const
    {
        return r == other.r && g == other.g && b == other.b;
    }

    bool operator!=(const sgColor3B& other) const
    {
        return !(*this == other);
    }
};

inline constexpr sgColor3B kSGColorWhite = {255, 255, 255};

} // namespace engine2d
