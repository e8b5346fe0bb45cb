#pragma once

#include "core/base/sg_color.h"

#include <cstdint>

namespace engine2d
{

// One vertex of coloured 2D geometry: position, byte colour (normalised by GL) and texture
// coordinates. 20 bytes, the layout the draw node and the progress timer upload.
struct sgColoredVertex2D
{
    float x = 0.0f;
    float y = 0.0f;
    sgColor4B color;
    float u = 0.0f;
    float v = 0.0f;
};

static_assert(sizeof(sgColoredVertex2D) == 20, "vertex layout is uploaded as it stands");

// A float colour as bytes: the integer part of each channel × 255.
inline sgColor4B colorBytesOf(const sgColor4F& color)
{
    return {static_cast<uint8_t>(color.r * 255.0f), static_cast<uint8_t>(color.g * 255.0f),
            static_cast<uint8_t>(color.b * 255.0f), static_cast<uint8_t>(color.a * 255.0f)};
}

} // namespace engine2d
