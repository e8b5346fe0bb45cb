/*
 * Checks tile map loading, cell placement, cell editing and drawing by turning small in-memory
 * maps into TMX text and handing that to the engine. A layer is examined through views that must
 * agree: the gid of a cell, the sprite a cell gets when asked for one, and the quads in the
 * texture atlas, which stay in row-by-row cell order. Cell rows count from the top while positions
 * and pixels count from the bottom, so row 0 has the largest y. Tiles are 8 × 8 pixels, and gids 1
 * to 4 draw red, green, blue and white. Loading by path is used where a missing file or the map's
 * file name matters.
 */
#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTextureAtlas.h"
#include "core/tilemap_parallax_nodes/SGTMXLayer.h"
#include "core/tilemap_parallax_nodes/SGTMXObjectGroup.h"
#include "core/tilemap_parallax_nodes/SGTMXTiledMap.h"
#include "core/tilemap_parallax_nodes/SGTMXTilesetInfo.h"
#include "core/tilemap_parallax_nodes/tmx_constants.h"
#include "lib/engine2d/core/tilemap_parallax_nodes/tilemap_fixture.h"

#include <gtest/gtest.h>

namespace engine2d_test
{
namespace
{

using namespace engine2d;
using namespace tilemapwriter;

class TMXTiledMapTest : public TileMapTest
{
protected:
    // Goes through XML text, so the parser is exercised together with the map. The folder path
    // goes along because tilesets give their image by file name and the images lie in that folder.
    SGTMXTiledMap* build(const TmxMap& map)
    {
        return SGTMXTiledMap::createWithXML(tmxText(map).c_str(), folder.getPath().c_str());
    }

    // A 4 × 3 orthogonal map, one layer: row 0 holds gids 1 and 2 in cells (0,0), (2,0); row
    // 2 holds 3 in (1,2).
    SGTMXLayer* editLayer()
    {
        TmxMap map = mapOf("orthogonal", 4, 3);
        // Gids are listed row by row, so the 3 at index 9 is row 9 / 4 = 2, column 9 % 4 = 1. The
        // quads start at corners (0,16), (16,16) and (8,0), in that order.
        map.layers = {layerOf("edit", 4, 3, {1, 0, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0})};
        SGTMXTiledMap* tiled = build(map);
        // Only the layer is returned; a test that needs the map as well, to put it in the scene,
        // reaches it through the layer's parent.
        return tiled != nullptr ? tiled->layerNamed("edit") : nullptr;
    }

    // One quad stands for one non-empty cell, so this count shows whether an edit really added or
    // dropped a tile, whatever the number of sprites.
    static unsigned int quadCount(SGTMXLayer* layer)
    {
        return layer->getTextureAtlas()->getQuadCount();
    }

    // The bottom-left corner of the quad at the atlas index.
    static SGPoint quadCorner(SGTMXLayer* layer, unsigned int index)
    {
        // The index is not checked here and must be below quadCount. The corner is returned by
        // value, so it can be kept and compared after edits have moved or rewritten the quads.
        const sgQuad& quad = layer->getTextureAtlas()->getQuadArray()[index];
        return SGPoint(quad.bl.vertices.x, quad.bl.vertices.y);
    }
};

// Covers which layers become children and how lookups by name and gid answer. The object group and
// the hidden layer add no child, while a layer of empty cells does, which leaves three children
// from four layers.
TEST_F(TMXTiledMapTest, MakesOneLayerChildPerVisibleLayer)
{
    TmxMap map = mapOf("orthogonal", 2, 2);
    map.properties = {{"title", "field"}};
    map.tilesets[0].tileProperties = {{1, {{"kind", "grass"}}}};
    TmxLayer hidden = layerOf("hidden", 2, 2, {1, 1, 1, 1});
    hidden.visible = "0";
    TmxLayer empty = layerOf("empty", 2, 2, {0, 0, 0, 0});
    empty.encoding = Encoding::kCsv;
    // The second "ground" has another size on purpose: 3 quads instead of 4 tell which of the two
    // a lookup by name has found.
    map.layers = {layerOf("ground", 2, 2, {1, 2, 3, 4}), hidden, empty,
                  layerOf("ground", 3, 1, {2, 2, 2})};
    TmxObjectGroup group;
    group.name = "spawns";
    map.objectGroups = {group};

    SGTMXTiledMap* tiled = build(map);
    ASSERT_NE(tiled, nullptr);
    ASSERT_EQ(tiled->getChildrenCount(), 3u);
    // Z order and tag count the layers that were made, not those in the file: "empty" is third in
    // the map but gets 1, because "hidden" before it is skipped without using up a number.
    for (int i = 0; i < 3; ++i)
    {
        auto* child = static_cast<SGNode*>(tiled->getChildren()->objectAtIndex(i));
        EXPECT_EQ(child->getZOrder(), i);
        EXPECT_EQ(child->getTag(), i);
    }
    SGTMXLayer* ground = tiled->layerNamed("ground");
    ASSERT_NE(ground, nullptr);
    // With two layers of the same name the first one wins, seen here by its z order 0 and its 4
    // quads.
    EXPECT_EQ(ground->getZOrder(), 0);
    EXPECT_EQ(quadCount(ground), 4u);
    EXPECT_EQ(tiled->layerNamed("hidden"), nullptr);
    EXPECT_EQ(tiled->layerNamed("empty")->getTileSet(), nullptr);
    EXPECT_EQ(quadCount(tiled->layerNamed("empty")), 0u);
    // The tileset learnt its image size from the texture.
    EXPECT_FLOAT_EQ(ground->getTileSet()->m_tImageSize.width, 16.0f);
    // The widest layer (3 cells of 8) and the tallest (2 cells) set the content size.
    EXPECT_FLOAT_EQ(tiled->getContentSize().width, 24.0f);
    EXPECT_FLOAT_EQ(tiled->getContentSize().height, 16.0f);

    EXPECT_STREQ(tiled->propertyNamed("title")->getCString(), "field");
    EXPECT_EQ(tiled->propertyNamed("missing"), nullptr);
    // Tile properties are keyed by the tile's index within its tileset, which starts at 0, while
    // gids start at 1. The entry stored under 1 therefore belongs to gid 2, and gid 1 has none.
    ASSERT_NE(tiled->propertiesForGID(2), nullptr);
    EXPECT_EQ(tiled->propertiesForGID(1), nullptr);
    EXPECT_NE(tiled->objectGroupNamed("spawns"), nullptr);
    EXPECT_EQ(tiled->objectGroupNamed("nobody"), nullptr);
    EXPECT_EQ(SGTMXTiledMap::create(folder.file("missing.tmx").c_str()), nullptr);
}

// Pins the cell-to-position formulas and the automatic depth for each orientation, then a fixed
// depth and a layer offset.
TEST_F(TMXTiledMapTest, PlacesCellsByOrientation)
{
    struct Case
    {
        const char* orientation;
        SGPoint cell;
        SGPoint position;
        int automaticVertexZ;
    };
    // 10 × 10 cells of 8 × 8 pixels.
    const Case cases[] = {
        {"orthogonal", SGPoint(0, 0), SGPoint(0, 72), -10},
        {"orthogonal", SGPoint(3, 9), SGPoint(24, 0), -1},
        {"isometric", SGPoint(0, 0), SGPoint(36, 72), -20},
        {"isometric", SGPoint(2, 1), SGPoint(40, 60), -17},
        {"hexagonal", SGPoint(2, 0), SGPoint(12, 72), 0},
        {"hexagonal", SGPoint(1, 0), SGPoint(6, 68), 0}, // odd columns half a tile lower
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.orientation) + " " + std::to_string(c.cell.x) + "," +
                     std::to_string(c.cell.y));
        TmxMap map = mapOf(c.orientation, 10, 10);
        TmxLayer layer = layerOf("z", 10, 10, std::vector<uint32_t>(100, 1));
        // The two properties work together: the first derives depth from the cell, the second
        // gives the alpha threshold. A layer that has both must use the alpha test program, as
        // checked at the end of the loop.
        layer.properties = {{"sg_vertexz", "automatic"}, {"sg_alpha_func", "0.5"}};
        map.layers = {layer};
        SGTMXTiledMap* tiled = build(map);
        ASSERT_NE(tiled, nullptr);
        SGTMXLayer* z = tiled->layerNamed("z");
        const SGPoint position = z->positionAt(c.cell);
        EXPECT_FLOAT_EQ(position.x, c.position.x);
        EXPECT_FLOAT_EQ(position.y, c.position.y);
        EXPECT_EQ(z->vertexZForPos(c.cell), c.automaticVertexZ);
        EXPECT_EQ(z->getShaderProgram(), SGShaderCache::sharedShaderCache()->programForKey(
                                             kSGShader_PositionTextureColorAlphaTest));
    }

    TmxMap fixed = mapOf("orthogonal", 2, 2);
    TmxLayer layer = layerOf("fixed", 2, 2, {1, 0, 0, 0});
    layer.properties = {{"sg_vertexz", "-100"}};
    layer.offsetX = 1;
    layer.offsetY = 2;
    fixed.layers = {layer};
    SGTMXLayer* fixedLayer = build(fixed)->layerNamed("fixed");
    // A fixed depth does not depend on the cell, so an empty cell reports it too; the sprite made
    // for a filled cell takes the same value.
    EXPECT_EQ(fixedLayer->vertexZForPos(SGPoint(1, 1)), -100);
    EXPECT_FLOAT_EQ(fixedLayer->tileAt(SGPoint(0, 0))->getVertexZ(), -100.0f);
    // An orthogonal offset counts in tiles, y downwards.
    EXPECT_FLOAT_EQ(fixedLayer->getPosition().x, 8.0f);
    EXPECT_FLOAT_EQ(fixedLayer->getPosition().y, -16.0f);
}

// Checks how the three flag bits of a gid become a rotation and flips of the tile's sprite, and
// that they can be read back.
TEST_F(TMXTiledMapTest, FlagsFlipAndRotateTiles)
{
    struct Case
    {
        uint32_t flags;
        float rotation;
        bool isFlipX;
        bool isFlipY;
    };
    // A sprite can only turn and mirror, so the diagonal flag, which swaps the axes, becomes a
    // quarter turn. With one other flag the turn is enough: 90 for horizontal, 270 for vertical.
    // Diagonal alone or with both others also needs a mirror in x.
    const Case cases[] = {
        {kSGTMXTileHorizontalFlag, 0, true, false},
        {kSGTMXTileVerticalFlag, 0, false, true},
        {kSGTMXTileDiagonalFlag | kSGTMXTileHorizontalFlag, 90, false, false},
        {kSGTMXTileDiagonalFlag | kSGTMXTileVerticalFlag, 270, false, false},
        {kSGFlipedAll, 90, true, false},
        {kSGTMXTileDiagonalFlag, 270, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        // A fresh layer is needed for each case, since the rotation of one case would otherwise
        // stay on the sprite and leak into the next.
        SGTMXLayer* layer = editLayer();
        // The sprite is fetched before the edit so that setTileGID has one to turn; the same
        // pointer then shows the change.
        SGSprite* tile = layer->tileAt(SGPoint(0, 0));
        ASSERT_NE(tile, nullptr);
        layer->setTileGID(1, SGPoint(0, 0), c.flags);
        EXPECT_FLOAT_EQ(tile->getRotation(), c.rotation);
        EXPECT_EQ(tile->isFlipX(), c.isFlipX);
        EXPECT_EQ(tile->isFlipY(), c.isFlipY);
        // The gid comes back without its flag bits, which go to the out parameter instead.
        uint32_t flags = 0;
        EXPECT_EQ(layer->tileGIDAt(SGPoint(0, 0), &flags), 1u);
        EXPECT_EQ(flags, c.flags);
        // Clearing the flags changes the rect only: the sprite keeps its turn.
        layer->setTileGID(2, SGPoint(0, 0));
        EXPECT_FLOAT_EQ(tile->getRotation(), c.rotation);
        // Gid 2 is the second tile of the first tileset row, so its rectangle starts at x = 8.
        EXPECT_FLOAT_EQ(tile->getTextureRect().origin.x, 8.0f);
    }
}

// Follows one layer through a chain of edits in which each step relies on the state left by the
// one before. The sprite "last" is kept throughout because its atlas index must follow its quad
// whenever a quad is added or dropped ahead of it.
TEST_F(TMXTiledMapTest, EditsKeepQuadsInCellOrder)
{
    SGTMXLayer* layer = editLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(quadCount(layer), 3u);
    SGSprite* last = layer->tileAt(SGPoint(1, 2));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getAtlasIndex(), 2u);
    // Asking twice must give the same sprite, not a second one over the same quad; an empty cell
    // gives none.
    EXPECT_EQ(layer->tileAt(SGPoint(1, 2)), last);
    EXPECT_EQ(layer->tileAt(SGPoint(1, 0)), nullptr);

    // A new tile between two others takes the quad in between; later sprites move up.
    layer->setTileGID(4, SGPoint(1, 0));
    EXPECT_EQ(quadCount(layer), 4u);
    EXPECT_EQ(layer->tileGIDAt(SGPoint(1, 0)), 4u);
    // Cell (1,0) lies between (0,0) and (2,0) in row order, so it takes index 1. Its corner is x =
    // 1 * 8 and y = (3 - 0 - 1) * 8 = 16.
    EXPECT_FLOAT_EQ(quadCorner(layer, 1).x, 8.0f);
    EXPECT_FLOAT_EQ(quadCorner(layer, 1).y, 16.0f);
    EXPECT_EQ(last->getAtlasIndex(), 3u);

    // Replacing a cell without a sprite rewrites its quad in place.
    layer->setTileGID(3, SGPoint(2, 0));
    EXPECT_EQ(quadCount(layer), 4u);
    // Cell (2,0) moved from quad 1 to quad 2 with the insertion. Gid 3 is the first tile of the
    // second tileset row, so its top edge is at 8 / 16 = 0.5 of the image.
    EXPECT_FLOAT_EQ(layer->getTextureAtlas()->getQuadArray()[2].tl.texCoords.v, 0.5f);

    // Removing tiles drops their quads; a tile with a sprite loses the sprite too.
    layer->removeTileAt(SGPoint(0, 0));
    EXPECT_EQ(quadCount(layer), 3u);
    EXPECT_EQ(last->getAtlasIndex(), 2u);
    layer->removeTileAt(SGPoint(1, 2));
    EXPECT_EQ(quadCount(layer), 2u);
    // Only cell (1,2) had a sprite, so no child is left although two quads remain, those of (1,0)
    // and (2,0).
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->tileGIDAt(SGPoint(1, 2)), 0u);
    // Gid 0 on an empty cell, cells outside and a second removal change nothing.
    layer->setTileGID(0, SGPoint(3, 2));
    layer->setTileGID(1, SGPoint(4, 0));
    layer->setTileGID(1, SGPoint(-1, 0));
    layer->removeTileAt(SGPoint(0, 0));
    EXPECT_EQ(quadCount(layer), 2u);
    // Rows run from 0 to 2, so row 3 is outside the map and reads like an empty cell.
    EXPECT_EQ(layer->tileGIDAt(SGPoint(0, 3)), 0u);
    EXPECT_EQ(layer->tileAt(SGPoint(0, 3)), nullptr);

    // A tile sprite removed as a child empties its cell.
    SGSprite* sprite = layer->tileAt(SGPoint(2, 0));
    // This removal starts from the sprite and not from the cell, yet the layer must clear the gid
    // and drop the quad as well. What remains is the quad of cell (1,0).
    layer->removeChild(sprite, true);
    EXPECT_EQ(layer->tileGIDAt(SGPoint(2, 0)), 0u);
    EXPECT_EQ(quadCount(layer), 1u);

    // After releaseMap the quads stay and cell operations do nothing.
    layer->releaseMap();
    EXPECT_EQ(layer->tileGIDAt(SGPoint(1, 0)), 0u);
    EXPECT_EQ(layer->tileAt(SGPoint(1, 0)), nullptr);
    layer->setTileGID(2, SGPoint(0, 0));
    layer->removeTileAt(SGPoint(1, 0));
    EXPECT_EQ(quadCount(layer), 1u);
}

// Reordering tile sprites changes their z only: every quad stays with its cell, so the
// layer draws the same and later cell edits still find their quads.
TEST_F(TMXTiledMapTest, ReorderingTileSpritesKeepsQuadsInCellOrder)
{
    // Drawing and sorting involve the whole node tree, so the map that owns the layer goes into
    // the scene before anything is reordered.
    SGTMXLayer* layer = editLayer();
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer->getParent());
    // Corners are copied before any change, as the reference for the comparisons after the reorder
    // and after the edits.
    const SGPoint corners[] = {quadCorner(layer, 0), quadCorner(layer, 1), quadCorner(layer, 2)};
    SGSprite* first = layer->tileAt(SGPoint(0, 0));
    SGSprite* last = layer->tileAt(SGPoint(1, 2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // Z is changed by both routes, through the layer and through the sprite itself; neither may
    // move a quad.
    layer->reorderChild(last, -5);
    first->setZOrder(7);
    drawFrame();
    EXPECT_EQ(last->getZOrder(), -5);
    // Child order and quad order part ways here: z -5 puts "last" first among the children while
    // its atlas index stays 2.
    EXPECT_EQ(layer->getChildren()->objectAtIndex(0), last);
    EXPECT_EQ(first->getAtlasIndex(), 0u);
    EXPECT_EQ(last->getAtlasIndex(), 2u);
    for (unsigned int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(quadCorner(layer, i).equals(corners[i]));
    }
    // The red tile of cell (0, 0) is still drawn at the top left, the blue one of (1, 2) at
    // the bottom.
    EXPECT_TRUE(pixelNear(4, 20, rgba(kRed)));
    EXPECT_TRUE(pixelNear(12, 4, rgba(kBlue)));

    // Edits after the reorder reach the right quads.
    layer->setTileGID(4, SGPoint(2, 0));
    // Cell (2,0) already had a tile, so its quad 1 is rewritten where it is and keeps its corner.
    EXPECT_TRUE(quadCorner(layer, 1).equals(corners[1]));
    layer->removeTileAt(SGPoint(1, 2));
    EXPECT_EQ(quadCount(layer), 2u);
    // Had the removal followed child order, it would have dropped the wrong quad; the first two
    // corners show that the quad of cell (1,2) went.
    EXPECT_TRUE(quadCorner(layer, 0).equals(corners[0]));
    EXPECT_TRUE(quadCorner(layer, 1).equals(corners[1]));
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

// A layer with no gids to pick a tileset by, and one with 3 gids for its 4 cells, must both load,
// stay empty and ignore edits.
TEST_F(TMXTiledMapTest, LayerWithoutTilesetRefusesEditsAndCallersCannotAddChildren)
{
    TmxMap map = mapOf("orthogonal", 2, 2);
    TmxLayer shortData = layerOf("short", 2, 2, {1, 2, 3});
    map.layers = {layerOf("empty", 2, 2, {0, 0, 0, 0}), shortData};
    SGTMXTiledMap* tiled = build(map);
    ASSERT_NE(tiled, nullptr);
    for (const char* name : {"empty", "short"})
    {
        SCOPED_TRACE(name);
        SGTMXLayer* layer = tiled->layerNamed(name);
        ASSERT_NE(layer, nullptr);
        layer->setTileGID(1, SGPoint(0, 0));
        EXPECT_EQ(layer->tileGIDAt(SGPoint(0, 0)), 0u);
        EXPECT_EQ(quadCount(layer), 0u);
    }
    SGTMXLayer* layer = tiled->layerNamed("empty");
    // Children of a layer are tied to cells and quads, so a sprite handed in from outside must not
    // become one.
    layer->addChild(SGSprite::createWithTexture(layer->getTexture()), 0, 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(TMXTiledMapTest, ATilesetImageThatDoesNotLoadIsNamedWithItsMapAndLayer)
{
    // Gives the second case a file that exists but holds no image, so that its cause differs from
    // that of a missing file.
    folder.write("broken.png", toBytes("not a picture"));
    struct Case
    {
        const char* image;
        const char* cause;
    };
    const Case cases[] = {
        {"gone.png", "the file is not found"},
        {"broken.png", "the file does not decode as an image"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.image);
        TmxMap map = mapOf("orthogonal", 2, 1);
        map.tilesets[0].image = c.image;
        map.layers = {layerOf("ground", 2, 1, {1, 2})};
        // The map is written to disk and loaded by path because the expected message begins with
        // that path.
        folder.write("field.tmx", toBytes(tmxText(map)));
        // Capturing starts just before the load and ends right after it, so the text searched
        // holds what loading wrote.
        testing::internal::CaptureStderr();
        SGTMXTiledMap* tiled = SGTMXTiledMap::create(folder.file("field.tmx").c_str());
        const std::string err = testing::internal::GetCapturedStderr();
        // The map still loads; the layer keeps its place and draws nothing.
        ASSERT_NE(tiled, nullptr);
        EXPECT_NE(tiled->layerNamed("ground"), nullptr);
        EXPECT_NE(err.find("TMX " + folder.file("field.tmx") +
                           ": layer \"ground\" draws no tiles: cannot load the image \"" +
                           folder.file(c.image) + "\" of tileset \"tiles\": " + c.cause),
                  std::string::npos)
            << err;
    }
}

TEST_F(TMXTiledMapTest, DrawsOrthogonalAndIsometricMaps)
{
    TmxMap ortho = mapOf("orthogonal", 4, 4);
    TmxLayer layer = layerOf("ground", 4, 4, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 4});
    // The two maps also differ in encoding, so correct pixels show that both gzip and zlib layer
    // data are unpacked.
    layer.encoding = Encoding::kBase64Gzip;
    ortho.layers = {layer};
    SGTMXTiledMap* orthoMap = build(ortho);
    ASSERT_NE(orthoMap, nullptr);
    scene->addChild(orthoMap);

    TmxMap iso = mapOf("isometric", 2, 2);
    TmxLayer isoLayer = layerOf("iso", 2, 2, {1, 2, 3, 4});
    isoLayer.encoding = Encoding::kBase64Zlib;
    iso.layers = {isoLayer};
    SGTMXTiledMap* isoMap = build(iso);
    ASSERT_NE(isoMap, nullptr);
    // The orthogonal map fills 32 × 32 pixels from the origin; moving this one to (64,64) keeps
    // the two apart.
    isoMap->setPosition(SGPoint(64, 64));
    scene->addChild(isoMap);
    drawFrame();

    // The top row of the map is drawn at the top.
    EXPECT_TRUE(pixelNear(4, 28, rgba(kRed)));
    EXPECT_TRUE(pixelNear(12, 28, rgba(kGreen)));
    EXPECT_TRUE(pixelNear(20, 28, Rgba8{0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(4, 4, rgba(kBlue)));
    EXPECT_TRUE(pixelNear(28, 4, rgba(kWhite)));
    // Isometric cells (0,0), (1,0) and (1,1) where no later cell covers them.
    EXPECT_TRUE(pixelNear(64 + 5, 64 + 14, rgba(kRed)));
    EXPECT_TRUE(pixelNear(64 + 14, 64 + 6, rgba(kGreen)));
    EXPECT_TRUE(pixelNear(64 + 5, 64 + 2, rgba(kWhite)));

    // A tile sprite draws its cell's quad; edits show on the next frame.
    SGTMXLayer* ground = orthoMap->layerNamed("ground");
    // The sprite moves from y = 24 to y = 8, so green leaves the pixel at (12,28) and appears at
    // (12,12), though the cell is still (1,0).
    ground->tileAt(SGPoint(1, 0))->setPosition(SGPoint(8, 8));
    ground->removeTileAt(SGPoint(0, 3));
    ground->setTileGID(2, SGPoint(3, 0));
    drawFrame();
    EXPECT_TRUE(pixelNear(12, 28, Rgba8{0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(12, 12, rgba(kGreen)));
    EXPECT_TRUE(pixelNear(4, 4, Rgba8{0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(28, 28, rgba(kGreen)));
    // Cell (3,3) was not edited; it must still be white after a quad ahead of it was removed and
    // another inserted.
    EXPECT_TRUE(pixelNear(28, 4, rgba(kWhite)));
}

} // namespace
} // namespace engine2d_test
