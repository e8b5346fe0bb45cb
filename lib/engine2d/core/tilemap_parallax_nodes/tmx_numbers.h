#pragma once

#include "core/math/SGSize.h"

#include <cstdint>

namespace engine2d
{

// Cells of a layer of the given size (whole cells, fractions dropped), or kTMXInvalidCells
// when a side is negative or not a number, or the count exceeds kMaxTMXLayerCells.
constexpr uint64_t kTMXInvalidCells = UINT64_MAX;
uint64_t tmxCellCount(const SGSize& layerSize);

// The value truncated toward zero; 0 when no int holds it (out of range or not a number), so
// numbers from files and scripts never reach an undefined conversion.
int tmxTruncatedInt(double value);

// The leading decimal integer of the text as atoi reads it, clamped to the int range.
int tmxTextToInt(const char* text);

} // namespace engine2d
