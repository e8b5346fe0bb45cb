// Loads arbitrary bytes as the TGA map of a tile-map atlas and reads and changes its cells. The
// tile sheet texture needs GL: its file does not exist, so setting up stops after the map is
// read and its cells counted, and the cells are then used without quads.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/tilemap_parallax_nodes/SGTileMapAtlas.h"
#include "input_file.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace engine2d;
    const std::string path = writeInputFile(".tga", data, size);
    if (path.empty())
    {
        return 0;
    }

    auto* atlas = new SGTileMapAtlas();
    atlas->initWithTileFile("/nonexistent-engine2d-fuzz/tiles.png", path.c_str(), 8, 8);
    if (sgImageTGA* map = atlas->getTGAInfo())
    {
        const int width = map->width;
        const int height = map->height;
        for (int y = -1; y <= height && y < 64; ++y)
        {
            for (int x = -1; x <= width && x < 64; ++x)
            {
                const SGPoint cell(static_cast<float>(x), static_cast<float>(y));
                const sgColor3B tile = atlas->tileAt(cell);
                atlas->setTile(sgColor3B{static_cast<uint8_t>(tile.r + 1), tile.g, tile.b}, cell);
            }
        }
    }
    atlas->releaseMap();
    atlas->release();
    std::remove(path.c_str());
    SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}
