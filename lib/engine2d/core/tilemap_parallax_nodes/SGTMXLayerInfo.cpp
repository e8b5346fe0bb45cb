/*
 * Keeps a layer's gid array together with its length, so that readers can check the data against
 * the layer's size before they index it.
 */
#include "core/tilemap_parallax_nodes/SGTMXLayerInfo.h"

#include "core/base/SGDictionary.h"
#include "core/tilemap_parallax_nodes/tmx_numbers.h"

namespace engine2d
{

SGTMXLayerInfo::SGTMXLayerInfo() : m_properties(new SGDictionary())
{
    // m_properties holds its own reference, so the one from new is dropped here.
    m_properties->release();
}

SGTMXLayerInfo::~SGTMXLayerInfo()
{
    freeTiles();
}

SGDictionary* SGTMXLayerInfo::getProperties()
{
    return m_properties.get();
}

void SGTMXLayerInfo::setProperties(SGDictionary* properties)
{
    m_properties.reset(properties);
}

void SGTMXLayerInfo::setTiles(uint32_t* tiles, uint64_t tileCount)
{
    // Passing the array already held updates the count without freeing it.
    if (tiles != m_tiles)
    {
        freeTiles();
    }
    m_tiles = tiles;
    m_tileCount = tiles != nullptr ? tileCount : 0;
    m_bOwnTiles = true;
}

uint32_t* SGTMXLayerInfo::getTiles() const
{
    return m_tiles;
}

uint64_t SGTMXLayerInfo::getTileCount() const
{
    return m_tileCount;
}

uint32_t* SGTMXLayerInfo::tilesForLayerSize() const
{
    // A 10 x 10 layer needs 100 gids: 80 stored gids give null, 100 or more give the array.
    const uint64_t cells = tmxCellCount(m_tLayerSize);
    return m_tiles != nullptr && cells != kTMXInvalidCells && cells <= m_tileCount ? m_tiles
                                                                                   : nullptr;
}

void SGTMXLayerInfo::freeTiles()
{
    if (m_bOwnTiles)
    {
        delete[] m_tiles;
    }
    m_tiles = nullptr;
    m_tileCount = 0;
}

} // namespace engine2d
