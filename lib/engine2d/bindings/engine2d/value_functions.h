#pragma once

#include "core/base/sg_color.h"
#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "core/math/SGSize.h"
#include "core/support/lua_numbers.h"

namespace engine2d
{

// The module functions that build and compare value types. Bytes arrive already converted
// (truncated, low 8 bits), so they only assemble the struct.

inline sgColor3B sgc3(uint8_t r, uint8_t g, uint8_t b)
{
    return sgColor3B{r, g, b};
}

inline bool sgc3BEqual(const sgColor3B& first, const sgColor3B& second)
{
    return first == second;
}

inline sgColor4B sgc4(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return sgColor4B{r, g, b, a};
}

inline sgColor4F sgc4f(float r, float g, float b, float a)
{
    return sgColor4F{r, g, b, a};
}

inline sgColor4F sgc4FFromsgc3B(const sgColor3B& color)
{
    return sgColor4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f};
}

inline sgColor4F sgc4FFromsgc4B(const sgColor4B& color)
{
    return sgColor4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

// Each component times 255 in float, then the byte conversion of the other byte arguments.
inline sgColor4B sgc4BFromsgc4F(const sgColor4F& color)
{
    return sgColor4B{luaNumberTo<uint8_t>(color.r * 255.0f), luaNumberTo<uint8_t>(color.g * 255.0f),
                     luaNumberTo<uint8_t>(color.b * 255.0f),
                     luaNumberTo<uint8_t>(color.a * 255.0f)};
}

inline bool sgc4FEqual(const sgColor4F& first, const sgColor4F& second)
{
    return first.r == second.r && first.g == second.g && first.b == second.b && first.a == second.a;
}

inline SGPoint sgp(float x, float y)
{
    return SGPoint(x, y);
}

inline SGPoint SGPointMake(float x, float y)
{
    return SGPoint(x, y);
}

inline SGSize SGSizeMake(float width, float height)
{
    return SGSize(width, height);
}

inline SGRect SGRectMake(float x, float y, float width, float height)
{
    return SGRect(x, y, width, height);
}

} // namespace engine2d
