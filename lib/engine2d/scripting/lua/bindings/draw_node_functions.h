#pragma once

#include "core/draw_nodes/SGDrawNode.h"

namespace engine2d
{

// The script method SGDrawNode:drawPolygon. A script hands over one point, not an array, so
// at most that one point is read; a single point draws nothing.
inline void drawPolygon(SGDrawNode* node, const SGPoint& vertex, unsigned int count,
                        const sgColor4F& fillColor, float borderWidth, const sgColor4F& borderColor)
{
    node->drawPolygon(&vertex, count < 1 ? count : 1, fillColor, borderWidth, borderColor);
}

} // namespace engine2d
