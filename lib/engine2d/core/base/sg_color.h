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

// An RGBA colour with one byte per channel.
struct sgColor4B
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const sgColor4B& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }

    bool operator!=(const sgColor4B& other) const
    {
        return !(*this == other);
    }
};

// An RGBA colour with float channels from 0 to 1, as vertex colours are drawn.
struct sgColor4F
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

inline constexpr sgColor3B kSGColorWhite = {255, 255, 255};

} // namespace engine2d
