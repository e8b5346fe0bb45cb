#pragma once

#include "core/draw_nodes/SGDrawNode.h"

#include <tolua++.h>

namespace engine2d
{

// The script method SGDrawNode:drawPolygon(vertices, count, fillColor, borderWidth,
// borderColor). vertices is a Lua table of SGPoint (read from [1]) or an SGPointArray; the
// first count of its points are drawn. A count below 3, a count past the points given, or
// vertices of another kind raise an argument error and draw nothing.
void drawPolygon(SGDrawNode* node, lua_State* L, lua_Object vertices, unsigned int count,
                 const sgColor4F& fillColor, float borderWidth, const sgColor4F& borderColor);

} // namespace engine2d
