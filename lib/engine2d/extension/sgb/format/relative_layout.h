#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

#include <cstdint>

// How StageBuilder documents place nodes relative to their container (the parent's content
// size, or the document's root container size) and to the process-wide resolution scale. All
// arithmetic is single precision; a percentage multiplies first, divides by 100 and truncates
// toward zero.
namespace engine2d::extension::sgb
{

// Position types: 0 from the bottom-left corner, 1 from the top-left, 2 from the top-right,
// 3 from the bottom-right, 4 percent of the container, 5 times the resolution scale. Any other
// type gives (0, 0).
SGPoint resolvePosition(const SGPoint& stored, uint32_t positionType, const SGSize& container,
                        float resolutionScale);

// Size types: 0 absolute, 1 percent of the container, 2 the container minus the value,
// 3 horizontal percent, 4 vertical percent, 5 times the resolution scale. Any other type logs
// "Unknown SGB type." and gives the size as stored.
SGSize resolveSize(const SGSize& stored, uint32_t sizeType, const SGSize& container,
                   float resolutionScale);

// Scale type 1 multiplies by the resolution scale; every other type keeps the value (used for
// both axes of a scale pair and for scaled floats).
float resolveScale(float stored, uint32_t scaleType, float resolutionScale);

} // namespace engine2d::extension::sgb
