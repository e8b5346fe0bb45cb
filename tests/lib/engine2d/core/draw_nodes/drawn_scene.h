#pragma once

#include "core/draw_nodes/SGDrawNode.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

namespace engine2d_test
{

inline constexpr engine2d::sgColor4F kRedF = {1, 0, 0, 1};
inline constexpr engine2d::sgColor4F kGreenF = {0, 1, 0, 1};
inline constexpr Rgba8 kRed8 = {255, 0, 0, 255};
inline constexpr Rgba8 kGreen8 = {0, 255, 0, 255};
inline constexpr Rgba8 kBlack8 = {0, 0, 0, 255};

// A draw node filling the rectangle from (x0, y0) to (x1, y1) with a colour.
inline engine2d::SGDrawNode* filledRect(float x0, float y0, float x1, float y1,
                                        const engine2d::sgColor4F& color)
{
    const engine2d::SGPoint corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    engine2d::SGDrawNode* node = engine2d::SGDrawNode::create();
    node->drawPolygon(corners, 4, color, 0, {});
    return node;
}

// The whole 128 × 128 window in one colour.
inline engine2d::SGDrawNode* fullScreen(const engine2d::sgColor4F& color)
{
    return filledRect(0, 0, 128, 128, color);
}

} // namespace engine2d_test
