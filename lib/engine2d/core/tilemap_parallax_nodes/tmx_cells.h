#pragma once

#include "core/math/SGSize.h"

#include <cstdint>

namespace engine2d
{

// Cells of a layer of the given size (whole cells, fractions dropped), or kTMXInvalidCells
// when a side is negative or not a number, or the count exceeds kMaxTMXLayerCells.
constexpr uint64_t kTMXInvalidCells = UINT64_MAX;
uint64_t tmxCellCount(const SGSize& layerSize);

} // namespace engine2d
