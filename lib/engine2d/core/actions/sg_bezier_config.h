#pragma once

#include "core/math/SGPoint.h"

namespace engine2d
{

// A cubic Bezier curve for the bezier actions: the end and two control points, relative to
// the start for a bezier-by and absolute for a bezier-to.
struct sgBezierConfig
{
    SGPoint endPosition;
    SGPoint controlPoint_1;
    SGPoint controlPoint_2;
};

} // namespace engine2d
