#pragma once

#include "core/base/sg_color.h"

#include <cstdint>

namespace gui
{

// A rectangle in UI units; y grows downwards.
struct Block
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A rectangle in normalised texture coordinates (0 to 1).
struct Atlasmap
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// A rectangle of a texture in pixels, y from the top row.
struct Pixmap
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Nine-slice insets in texture pixels.
struct Square
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

// Colours of the library: red, green, blue, alpha bytes; opaque white is all 255.
using Color = engine2d::sgColor4B;

inline constexpr Color kColorWhite = {255, 255, 255, 255};

} // namespace gui
