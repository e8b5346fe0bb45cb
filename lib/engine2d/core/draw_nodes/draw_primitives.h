#pragma once

#include "core/base/sg_color.h"
#include "core/math/SGPoint.h"

// Immediate-mode primitives: each draws at once, under the current matrices, with one shared
// flat-colour program, and counts one draw call per GL draw. Main (GL) thread only.

namespace engine2d
{

// Takes the flat-colour program and its uniform locations; every primitive calls it first.
void drawPrimitivesInit();
// Releases the program; the next primitive initialises again.
void drawPrimitivesFree();

// The colour of points, lines, outlines and circles; white at start.
void setDrawColor4F(float r, float g, float b, float a);

void drawPoint(const SGPoint& point);
void drawLine(const SGPoint& origin, const SGPoint& destination);
void drawRectOutline(const SGPoint& origin, const SGPoint& destination);
void drawFilledRect(const SGPoint& origin, const SGPoint& destination, const sgColor4F& color);
void drawFilledPolygon(const SGPoint* vertices, unsigned int count, const sgColor4F& color);
void drawPolygonOutline(const SGPoint* vertices, unsigned int count, bool closed);
// segments + 1 points on the ellipse from angle on, then the centre when drawLineToCenter.
void drawCircle(const SGPoint& center, float radius, float angle, unsigned int segments,
                bool drawLineToCenter, float scaleX, float scaleY, bool filled);

} // namespace engine2d
