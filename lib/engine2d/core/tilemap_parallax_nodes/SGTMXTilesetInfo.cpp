/*
 * Works out which rectangle of the tileset image a gid refers to, counting tiles row by row from
 * the margin.
 */
#include "core/tilemap_parallax_nodes/SGTMXTilesetInfo.h"

#include "core/tilemap_parallax_nodes/tmx_constants.h"

namespace engine2d
{

SGTMXTilesetInfo::SGTMXTilesetInfo() = default;

SGTMXTilesetInfo::~SGTMXTilesetInfo() = default;

SGRect SGTMXTilesetInfo::rectForGID(uint32_t gid) const
{
    const float spacing = static_cast<float>(m_uSpacing);
    const float margin = static_cast<float>(m_uMargin);
    // The last column has no spacing after it, hence the extra one added: width 68, margin 1,
    // spacing 2 and tile width 32 give 68 / 34 = 2 columns.
    const float columnsExact =
        (spacing + (m_tImageSize.width - 2.0f * margin)) / (m_tTileSize.width + spacing);
    // Also refuses NaN and counts no int can hold.
    if (!(columnsExact >= 1.0f && columnsExact < 2147483648.0f))
    {
        return SGRect();
    }
    const auto columns = static_cast<unsigned int>(static_cast<int>(columnsExact));
    // With first gid 1 and those 2 columns, gid 4 has index 3: column 1, row 1, x = 35.
    const unsigned int index = (gid & kSGFlippedMask) - m_uFirstGid;
    const float x = margin + (m_tTileSize.width + spacing) * static_cast<float>(index % columns);
    const float y = margin + (m_tTileSize.height + spacing) * static_cast<float>(index / columns);
    return SGRect(x, y, m_tTileSize.width, m_tTileSize.height);
}

} // namespace engine2d
