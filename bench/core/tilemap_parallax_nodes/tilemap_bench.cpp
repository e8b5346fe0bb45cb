#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/image/SGImage.h"
#include "core/layers/SGScene.h"
#include "core/textures/SGTextureCache.h"
#include "core/tilemap_parallax_nodes/SGTMXMapInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXTiledMap.h"
#include "support/headless_bench_gl.h"
#include "support/temporary_paths.h"
#include "tilemapwriter/TmxWriter.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine2d;

namespace
{

constexpr int kMapSide = 256;
constexpr int kLayers = 4;

// 256 × 256 cells of 16 × 16 pixels in four zlib-compressed layers. Each layer fills a
// quarter of its cells (one cell of every 2 × 2 block, a different one per layer): an atlas
// indexes at most 16384 quads.
std::string largeMapText()
{
    tilemapwriter::TmxMap map;
    map.width = kMapSide;
    map.height = kMapSide;
    map.tileWidth = 16;
    map.tileHeight = 16;
    tilemapwriter::TmxTileset tileset;
    tileset.tileWidth = 16;
    tileset.tileHeight = 16;
    map.tilesets = {tileset};
    for (int l = 0; l < kLayers; ++l)
    {
        tilemapwriter::TmxLayer layer;
        layer.name = "layer" + std::to_string(l);
        layer.width = kMapSide;
        layer.height = kMapSide;
        layer.encoding = tilemapwriter::Encoding::kBase64Zlib;
        layer.gids.resize(kMapSide * kMapSide);
        for (int y = 0; y < kMapSide; ++y)
        {
            for (int x = 0; x < kMapSide; ++x)
            {
                const bool isFilled = (x % 2) + 2 * (y % 2) == l;
                layer.gids[static_cast<size_t>(y * kMapSide + x)] =
                    isFilled ? static_cast<uint32_t>(1 + (x + y) % 16) : 0;
            }
        }
        map.layers.push_back(layer);
    }
    return tilemapwriter::tmxText(map);
}

// A 64 × 64 tileset image of 16 tiles in a temporary folder, removed when done.
class TilesetFolder
{
public:
    TilesetFolder()
    {
        std::vector<unsigned char> pixels;
        for (int y = 0; y < 64; ++y)
        {
            for (int x = 0; x < 64; ++x)
            {
                pixels.insert(pixels.end(), {static_cast<unsigned char>(x * 4),
                                             static_cast<unsigned char>(y * 4), 128, 255});
            }
        }
        SGImage image;
        m_isReady = !m_path.empty() && image.initWithRGBAData(pixels.data(), 64, 64, 8) &&
                    image.saveToFile((m_path + "tiles.png").c_str(), false);
    }

    bool isReady() const
    {
        return m_isReady;
    }

    const std::string& path() const
    {
        return m_path;
    }

private:
    TemporaryFolder m_folder{"tilemap_bench_"};
    const std::string m_path = m_folder.getPath();
    bool m_isReady = false;
};

// Reading the map text: XML, Base64 and inflation of 4 × 256 KiB of gids. Items are maps.
void parseLargeZlibMap(benchmark::State& state)
{
    const std::string text = largeMapText();
    for (auto _ : state)
    {
        SGTMXMapInfo* info = SGTMXMapInfo::formatWithXML(text.c_str(), "");
        benchmark::DoNotOptimize(info);
        SGAutoreleasePoolManager::sharedManager()->pop();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(parseLargeZlibMap)->Unit(benchmark::kMillisecond);

// The map drawn on a 960 × 640 headless view and moved by a pixel every frame. Items are
// frames.
void scrollLargeMap(benchmark::State& state)
{
    TilesetFolder folder;
    SGDirector* director = folder.isReady() ? directorOnHeadlessView(960, 640) : nullptr;
    if (director == nullptr)
    {
        state.SkipWithError("no headless GL surface or tileset image");
        return;
    }
    director->setProjection(kSGDirectorProjection2D);
    SGScene* scene = SGScene::create();
    SGTMXTiledMap* map =
        SGTMXTiledMap::createWithXML(largeMapText().c_str(), folder.path().c_str());
    if (map == nullptr)
    {
        state.SkipWithError("the map did not build");
        return;
    }
    scene->addChild(map);
    director->runWithScene(scene);
    director->frameTick();
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        map->setPosition(
            SGPoint(-static_cast<float>(step % 3000), -static_cast<float>(step % 2000)));
        director->frameTick();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    director->end();
    director->frameTick();
    SGTextureCache::purgeSharedTextureCache();
    SGAutoreleasePoolManager::purgeSharedManager();
}
// Real time: the GL work runs on the driver's threads.
BENCHMARK(scrollLargeMap)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
