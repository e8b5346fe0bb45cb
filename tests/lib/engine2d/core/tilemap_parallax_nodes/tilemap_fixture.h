#pragma once

#include "core/image/SGImage.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/TempFolder.h"
#include "tilemapwriter/TmxWriter.h"

#include <string>
#include <vector>

namespace engine2d_test
{

// A scene test with a tileset image on disk: tiles.png, 16 × 16 pixels cut in four 8 × 8
// tiles, gid 1 red (top left), 2 green, 3 blue, 4 white (bottom right).
class TileMapTest : public SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        std::vector<unsigned char> pixels;
        for (int y = 0; y < 16; ++y)
        {
            for (int x = 0; x < 16; ++x)
            {
                const engine2d::sgColor4B colour =
                    y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
                pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
            }
        }
        engine2d::SGImage image;
        ASSERT_TRUE(image.initWithRGBAData(pixels.data(), 16, 16, 8));
        ASSERT_TRUE(image.saveToFile(folder.file("tiles.png").c_str(), false));
    }

    // A map of width × height cells of 8 × 8 pixels with one tileset (tiles.png).
    static tilemapwriter::TmxMap mapOf(const std::string& orientation, int width, int height)
    {
        tilemapwriter::TmxMap map;
        map.orientation = orientation;
        map.width = width;
        map.height = height;
        map.tilesets = {tilemapwriter::TmxTileset{}};
        return map;
    }

    static tilemapwriter::TmxLayer layerOf(const std::string& name, int width, int height,
                                           std::vector<uint32_t> gids)
    {
        tilemapwriter::TmxLayer layer;
        layer.name = name;
        layer.width = width;
        layer.height = height;
        layer.gids = std::move(gids);
        return layer;
    }

    TempFolder folder;
};

} // namespace engine2d_test
