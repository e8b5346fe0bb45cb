/*
 * Turns a layer's size into a count of whole cells, or a marker for sizes that cannot be used.
 */
#include "core/tilemap_parallax_nodes/tmx_cells.h"

#include "core/tilemap_parallax_nodes/tmx_constants.h"

namespace engine2d
{

uint64_t tmxCellCount(const SGSize& layerSize)
{
    const double maxSide = static_cast<double>(kMaxTMXLayerCells);
    const double width = layerSize.width;
    const double height = layerSize.height;
    // The negated comparisons also refuse NaN.
    if (!(width >= 0.0 && width <= maxSide) || !(height >= 0.0 && height <= maxSide))
    {
        return kTMXInvalidCells;
    }
    // Each side is at most 2^24 here, so the product cannot overflow; 10.9 by 5 gives 50.
    const uint64_t cells = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    return cells <= kMaxTMXLayerCells ? cells : kTMXInvalidCells;
}

} // namespace engine2d
