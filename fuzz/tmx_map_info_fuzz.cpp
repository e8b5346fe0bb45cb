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
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

class MemoryMapInfo : public engine2d::SGTMXMapInfo
{
public:
    explicit MemoryMapInfo(std::vector<std::string> files) : m_files(std::move(files))
    {
    }

    bool parseXMLFile(const char* xmlFilename) override
    {
        const std::string name = xmlFilename != nullptr ? xmlFilename : "";
        const size_t slash = name.rfind('/');
        const size_t digit =
            name.find_first_of("0123456789", slash == std::string::npos ? 0 : slash);
        if (digit == std::string::npos)
        {
            return false;
        }
        const size_t index = static_cast<size_t>(name[digit] - '0');
        return index < m_files.size() && parseXMLString(m_files[index].c_str());
    }

private:
    std::vector<std::string> m_files;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0)
        {
            parts.emplace_back();
        }
        else
        {
            parts.back() += static_cast<char>(data[i]);
        }
    }
    const std::string map = parts.front();
    parts.erase(parts.begin());
    auto* info = new MemoryMapInfo(parts);
    if (info->initWithXML(map.c_str(), "memory"))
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
