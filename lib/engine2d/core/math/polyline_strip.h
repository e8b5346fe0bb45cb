#pragma once

#include "core/math/SGPoint.h"

// Turning a polyline into a GL triangle strip of a given width.

namespace engine2d
{

// Fills the vertex pairs of points[offset] to points[offset + count - 1] of a polyline
// holding offset + count points. vertices holds four floats per point: the point plus the
// half-width offset, then the point minus it. The pair before offset is rechecked too, and
// pairs that would make the strip twist are swapped. Nothing happens below two points.
void vertexLineToPolygon(const SGPoint* points, float stroke, float* vertices, unsigned int offset,
                         unsigned int count);

// Where the line CD crosses the line AB, as a fraction t of AB's length from A. False when
// A equals B, C equals D, or the lines are parallel; t is then untouched.
bool vertexLineIntersect(float ax, float ay, float bx, float by, float cx, float cy, float dx,
                         float dy, float* t);

} // namespace engine2d
