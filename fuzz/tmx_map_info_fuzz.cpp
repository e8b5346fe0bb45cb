// Reads arbitrary bytes as a TMX map with external tilesets held in memory: the input is the
// map text, then the tileset files, separated by zero bytes; a tileset reference finds the
// file whose index is the reference's first digit ("t1.tsx" names the second file). Then
// walks what the reader built: each layer's gids and each tileset's rectangles.
#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/tilemap_parallax_nodes/SGTMXLayerInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXMapInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXObjectGroup.h"
#include "core/tilemap_parallax_nodes/SGTMXTilesetInfo.h"
#include "memory_map_info.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool isRead = false;
    MemoryMapInfo* info = newMemoryMap(data, size, isRead);
    if (isRead)
    {
        for (engine2d::SGObject* object : *info->getLayers())
        {
            auto* layer = static_cast<engine2d::SGTMXLayerInfo*>(object);
            if (const uint32_t* tiles = layer->tilesForLayerSize())
            {
                uint32_t sum = 0;
                for (uint64_t i = 0; i < layer->getTileCount(); ++i)
                {
                    sum += tiles[i];
                }
                layer->m_uMaxGID = sum;
            }
        }
        for (engine2d::SGObject* object : *info->getTilesets())
        {
            auto* tileset = static_cast<engine2d::SGTMXTilesetInfo*>(object);
            tileset->m_tImageSize = engine2d::SGSize(64, 64);
            tileset->rectForGID(tileset->m_uFirstGid + 5);
        }
        for (engine2d::SGObject* object : *info->getObjectGroups())
        {
            static_cast<engine2d::SGTMXObjectGroup*>(object)->objectNamed("door");
        }
    }
    info->release();
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}
