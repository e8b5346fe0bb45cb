// Builds the tile layers of arbitrary bytes read as a TMX map (the map text, then external
// tileset files after zero bytes, as for the map reader's target), then reads, changes and
// removes cells. Tileset images are not loaded, as textures need GL: each tileset gets a
// 64 x 64 image size instead, and the layers draw from an empty texture.
#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/tilemap_parallax_nodes/SGTMXLayer.h"
#include "core/tilemap_parallax_nodes/SGTMXLayerInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXMapInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXTilesetInfo.h"
#include "core/tilemap_parallax_nodes/tmx_constants.h"
#include "memory_map_info.h"
#include "quiet_log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using namespace engine2d;

// The tileset the map node would give the layer: the last one any of its gids reaches.
SGTMXTilesetInfo* tilesetFor(SGTMXLayerInfo* layer, SGTMXMapInfo* map)
{
    const uint32_t* tiles = layer->tilesForLayerSize();
    SGArray* tilesets = map->getTilesets();
    if (tiles == nullptr || tilesets == nullptr)
    {
        return nullptr;
    }
    for (unsigned int i = tilesets->count(); i > 0; --i)
    {
        auto* tileset = static_cast<SGTMXTilesetInfo*>(tilesets->objectAtIndex(i - 1));
        const bool isUsed = std::any_of(
            tiles, tiles + layer->getTileCount(), [tileset](uint32_t gid)
            { return gid != 0 && (gid & kSGFlippedMask) >= tileset->m_uFirstGid; });
        if (isUsed)
        {
            return tileset;
        }
    }
    return nullptr;
}

void editCells(SGTMXLayer* layer)
{
    const SGSize size = layer->getLayerSize();
    const int width = static_cast<int>(std::min(size.width, 8.0f));
    const int height = static_cast<int>(std::min(size.height, 8.0f));
    for (int y = -1; y <= height; ++y)
    {
        for (int x = -1; x <= width; ++x)
        {
            const SGPoint cell(static_cast<float>(x), static_cast<float>(y));
            uint32_t flags = 0;
            const unsigned int gid = layer->tileGIDAt(cell, &flags);
            layer->positionAt(cell);
            layer->vertexZForPos(cell);
            layer->tileAt(cell);
            if ((x + y) % 3 == 0)
            {
                layer->removeTileAt(cell);
            }
            else
            {
                layer->setTileGID(gid + 1, cell, flags ^ kSGTMXTileHorizontalFlag);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool isRead = false;
    MemoryMapInfo* info = newMemoryMap(data, size, isRead);
    if (isRead)
    {
        for (SGObject* object : *info->getTilesets())
        {
            auto* tileset = static_cast<SGTMXTilesetInfo*>(object);
            tileset->m_sSourceImage.clear();
            tileset->m_tImageSize = SGSize(64, 64);
        }
        for (SGObject* object : *info->getLayers())
        {
            auto* layerInfo = static_cast<SGTMXLayerInfo*>(object);
            SGTMXLayer* layer = SGTMXLayer::create(tilesetFor(layerInfo, info), layerInfo, info);
            if (layer == nullptr)
            {
                continue;
            }
            layer->buildTiles();
            editCells(layer);
            layer->releaseMap();
            editCells(layer);
        }
    }
    info->release();
    SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}
