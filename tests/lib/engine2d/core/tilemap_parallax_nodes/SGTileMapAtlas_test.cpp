/*
 * Checks a tile map whose cells are the pixels of a TGA image: the red value of a pixel picks the
 * tile, and red 0 leaves the cell empty. The fixture writes a 2 × 2 map and builds an atlas from
 * it and the tile image, and the tests compare cells, quads and drawn pixels. Red counts tiles
 * from 0, so 1, 2 and 3 draw green, blue and white. Cell (0,0) is at the bottom left.
 */
#include "core/textures/SGTextureAtlas.h"
#include "core/tilemap_parallax_nodes/SGTileMapAtlas.h"
#include "lib/engine2d/core/tilemap_parallax_nodes/tilemap_fixture.h"
#include "tilemapwriter/TgaWriter.h"

#include <gtest/gtest.h>

namespace engine2d_test
{
namespace
{

using namespace engine2d;
using tilemapwriter::tgaFile;

class TileMapAtlasTest : public TileMapTest
{
protected:
    // 2 × 2 cells, bottom row first: (0,0) red 1, (1,0) empty, (0,1) red 3, (1,1) red 2;
    // stored blue, green, red.
    SGTileMapAtlas* makeAtlas(uint8_t depth = 24)
    {
        // Red is the third byte of a 24- or 32-bit pixel. Shallower pixels have no such byte, so
        // the value goes into byte 0 to keep the index inside the string.
        const int bytes = depth / 8;
        std::string cells;
        for (int red : {1, 0, 3, 2})
        {
            std::string pixel(static_cast<size_t>(bytes), '\0');
            pixel[static_cast<size_t>(bytes > 2 ? 2 : 0)] = static_cast<char>(red);
            cells += pixel;
        }
        folder.write("map.tga", toBytes(tgaFile(2, 2, 2, depth, 0, cells)));
        return SGTileMapAtlas::create(folder.file("tiles.png").c_str(),
                                      folder.file("map.tga").c_str(), 8, 8);
    }
};

TEST_F(TileMapAtlasTest, EachNonEmptyCellDrawsTheTileItsRedPicks)
{
    SGTileMapAtlas* atlas = makeAtlas();
    ASSERT_NE(atlas, nullptr);
    SGTextureAtlas* quads = atlas->getTextureAtlas();
    EXPECT_EQ(quads->getQuadCount(), 3u);
    EXPECT_FLOAT_EQ(atlas->getContentSize().width, 16.0f);
    // Column by column: (0,0), (0,1), (1,1). Red 3 with two tiles a row: column 1, row 1.
    const sgQuad& second = quads->getQuadArray()[1];
    // Cell (0,1) is one row up, hence y = 8. Its red 3 gives column 3 % 2 = 1 and row 3 / 2 = 1,
    // each 8 / 16 = 0.5 into the image.
    EXPECT_FLOAT_EQ(second.bl.vertices.y, 8.0f);
    EXPECT_FLOAT_EQ(second.tl.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(second.tl.texCoords.v, 0.5f);
    EXPECT_EQ(atlas->tileAt(SGPoint(1, 1)), (sgColor3B{2, 0, 0}));
    // Column 2 is outside the map and reads as zero, the same as an empty cell.
    EXPECT_EQ(atlas->tileAt(SGPoint(2, 0)), (sgColor3B{0, 0, 0}));

    scene->addChild(atlas);
    drawFrame();
    EXPECT_TRUE(pixelNear(4, 4, rgba(kGreen)));
    EXPECT_TRUE(pixelNear(4, 12, rgba(kWhite)));
    EXPECT_TRUE(pixelNear(12, 12, rgba(kBlue)));
    EXPECT_TRUE(pixelNear(12, 4, Rgba8{0, 0, 0, 255}));
}

TEST_F(TileMapAtlasTest, SetTileChangesOnlyNonEmptyCells)
{
    SGTileMapAtlas* atlas = makeAtlas();
    ASSERT_NE(atlas, nullptr);
    // Cell (1,0) has no quad that could show a tile, so the call must leave it at zero.
    atlas->setTile(sgColor3B{1, 0, 0}, SGPoint(1, 0));
    EXPECT_EQ(atlas->tileAt(SGPoint(1, 0)), (sgColor3B{0, 0, 0}));
    atlas->setTile(sgColor3B{2, 0, 0}, SGPoint(0, 1));
    EXPECT_EQ(atlas->tileAt(SGPoint(0, 1)), (sgColor3B{2, 0, 0}));
    const sgQuad& changed = atlas->getTextureAtlas()->getQuadArray()[1];
    // Red 2 is column 0, row 1, so only u changes from the former 0.5.
    EXPECT_FLOAT_EQ(changed.tl.texCoords.u, 0.0f);
    EXPECT_FLOAT_EQ(changed.tl.texCoords.v, 0.5f);
    atlas->setTile(sgColor3B{2, 0, 0}, SGPoint(-1, 5));

    // Once the map is released cells read as zero and edits are ignored, but the three quads
    // remain to be drawn.
    atlas->releaseMap();
    EXPECT_EQ(atlas->tileAt(SGPoint(0, 0)), (sgColor3B{0, 0, 0}));
    atlas->setTile(sgColor3B{3, 0, 0}, SGPoint(0, 0));
    EXPECT_EQ(atlas->getTextureAtlas()->getQuadCount(), 3u);
}

TEST_F(TileMapAtlasTest, RefusesMapsItCannotReadAsCells)
{
    // Both depths with a separate red byte are accepted, 24 by default elsewhere and 32 here; 8
    // and 16 bits must give null.
    EXPECT_NE(makeAtlas(32), nullptr);
    EXPECT_EQ(makeAtlas(8), nullptr);
    EXPECT_EQ(makeAtlas(16), nullptr);
    EXPECT_EQ(SGTileMapAtlas::create(folder.file("tiles.png").c_str(),
                                     folder.file("missing.tga").c_str(), 8, 8),
              nullptr);
}

} // namespace
} // namespace engine2d_test
