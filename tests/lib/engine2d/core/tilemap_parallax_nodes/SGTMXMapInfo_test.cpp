/*
 * Turns maps described with TmxWriter, or written out as XML, into text and parses them with
 * SGTMXMapInfo, then compares the layers, tilesets, object groups and properties with what went
 * in. Maps come in as text with a resource folder or as files in a temporary folder. A layer whose
 * data cannot be used keeps the map loadable but has no tiles, while broken XML or a missing file
 * gives no map at all. Several tests also capture standard error, because its messages are part of
 * what is checked.
 */
#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/tilemap_parallax_nodes/SGTMXLayerInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXMapInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXObjectGroup.h"
#include "core/tilemap_parallax_nodes/SGTMXTilesetInfo.h"
#include "core/tilemap_parallax_nodes/tmx_constants.h"
#include "support/TempFolder.h"
#include "tilemapwriter/TmxWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine2d_test
{
namespace
{

using namespace engine2d;
using namespace tilemapwriter;

// Shared helpers for reading a parsed map and for describing small ones. The tests do not release
// the map infos they get from the formatWith functions; purging the pool after each test lets them
// go.
class TMXMapInfoTest : public testing::Test
{
protected:
    void TearDown() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
    }

    // The cast gives null when the element has another type. The index is not checked here, so
    // callers have to know that the layer exists.
    static SGTMXLayerInfo* layerAt(SGTMXMapInfo* info, unsigned int index)
    {
        return dynamic_cast<SGTMXLayerInfo*>(info->getLayers()->objectAtIndex(index));
    }

    static SGTMXTilesetInfo* tilesetAt(SGTMXMapInfo* info, unsigned int index)
    {
        return dynamic_cast<SGTMXTilesetInfo*>(info->getTilesets()->objectAtIndex(index));
    }

    static SGTMXObjectGroup* groupAt(SGTMXMapInfo* info, unsigned int index)
    {
        return dynamic_cast<SGTMXObjectGroup*>(info->getObjectGroups()->objectAtIndex(index));
    }

    // The "<missing>" result keeps an absent key apart from one with an empty value, such as the
    // "gid" of an object that is not a tile.
    static std::string text(SGDictionary* dictionary, const char* key)
    {
        auto* value = dynamic_cast<SGString*>(dictionary->objectForKey(key));
        return value != nullptr ? value->getString() : "<missing>";
    }

    // Copies the layer's tiles into a vector so that they can be compared as a whole; a layer
    // without tiles gives an empty one.
    static std::vector<uint32_t> gids(SGTMXLayerInfo* layer)
    {
        const uint32_t* tiles = layer->tilesForLayerSize();
        if (tiles == nullptr)
        {
            return {};
        }
        return std::vector<uint32_t>(tiles, tiles + layer->getTileCount());
    }

    // A map of 3 × 2 cells with one default tileset, so a complete layer has 6 tile ids, or 24
    // bytes.
    static TmxMap smallMap(const std::string& orientation = "orthogonal")
    {
        TmxMap map;
        map.orientation = orientation;
        map.width = 3;
        map.height = 2;
        map.tileWidth = 32;
        map.tileHeight = 16;
        map.tilesets = {TmxTileset{}};
        return map;
    }

    // The size stays 3 × 2 whatever the number of ids, which lets tests describe layers with too
    // few or too many. The default ids include 0 for an empty cell and 0x80000003, which is tile 3
    // with the horizontal flip flag in the top bit.
    static TmxLayer layer(const std::string& name, Encoding encoding,
                          std::vector<uint32_t> gids = {1, 0, 2, 0x80000003u, 4, 5})
    {
        TmxLayer layer;
        layer.name = name;
        layer.width = 3;
        layer.height = 2;
        layer.gids = std::move(gids);
        layer.encoding = encoding;
        return layer;
    }
};

TEST_F(TMXMapInfoTest, ReadsMapHeaderInEachOrientation)
{
    struct Case
    {
        const char* orientation;
        int expected;
    };
    const Case cases[] = {
        {"orthogonal", SGTMXOrientationOrtho},
        {"isometric", SGTMXOrientationIso},
        {"hexagonal", SGTMXOrientationHex},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        // The empty second argument is the resource folder, which matters only for files the map
        // refers to.
        SGTMXMapInfo* info =
            SGTMXMapInfo::formatWithXML(tmxText(smallMap(c.orientation)).c_str(), "");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getOrientation(), c.expected);
        EXPECT_FLOAT_EQ(info->getMapSize().width, 3.0f);
        EXPECT_FLOAT_EQ(info->getMapSize().height, 2.0f);
        EXPECT_FLOAT_EQ(info->getTileSize().width, 32.0f);
        EXPECT_FLOAT_EQ(info->getTileSize().height, 16.0f);
    }
}

TEST_F(TMXMapInfoTest, DecodesEveryEncodingAndKeepsFlags)
{
    TmxMap map = smallMap();
    map.layers = {layer("plain", Encoding::kBase64),    layer("gzip", Encoding::kBase64Gzip),
                  layer("zlib", Encoding::kBase64Zlib), layer("plain again", Encoding::kBase64),
                  layer("csv", Encoding::kCsv),         layer("xml", Encoding::kXml)};
    std::string xml = tmxText(map);
    // CSV as map editors write it: a row per line, each ending in a comma but the last.
    const size_t csv = xml.find("1,0,2,");
    ASSERT_NE(csv, std::string::npos);
    // The line breaks now stand before the first id and after the third comma, and the reader has
    // to skip both.
    xml.replace(csv, 6, "\n1,0,2,\n");
    SGTMXMapInfo* info = SGTMXMapInfo::formatWithXML(xml.c_str(), "");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers()->count(), 6u);
    const std::vector<uint32_t> expected = {1, 0, 2, 0x80000003u, 4, 5};
    // A plain layer after a compressed one still decodes: each data element names its own
    // encoding.
    for (unsigned int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(layerAt(info, i)->m_sName);
        // The id 0x80000003 must come back whole: removing the flip flag is not the parser's job.
        EXPECT_EQ(gids(layerAt(info, i)), expected);
    }
    // Once parsing ends, no encoding or compression may be left over from the last layer.
    EXPECT_EQ(info->getLayerAttribs(), TMXLayerAttribNone);
    // Tile elements inside layer data are cells, not tileset tiles with properties.
    EXPECT_EQ(info->getTileProperties()->count(), 0u);
}

TEST_F(TMXMapInfoTest, ShortOrCorruptLayerDataKeepsNoTiles)
{
    TmxMap map = smallMap();
    // The layers need 6 ids: 5 and 1 are too few and give no tiles, while of 7 the first 6 are
    // kept.
    map.layers = {layer("short", Encoding::kBase64, {1, 2, 3, 4, 5}),
                  layer("short zlib", Encoding::kBase64Zlib, {1}),
                  layer("long", Encoding::kBase64, {1, 2, 3, 4, 5, 6, 7})};
    std::string xml = tmxText(map);
    TmxMap broken = smallMap();
    broken.layers = {layer("corrupt", Encoding::kBase64Gzip)};
    std::string brokenXml = tmxText(broken);
    // Cut the compressed stream in half.
    const size_t start = brokenXml.find("<data");
    // The 5 depends on the writer's layout: it steps over the '>' and four more characters to land
    // in the Base64 text.
    const size_t dataStart = brokenXml.find('>', start) + 5;
    const size_t dataEnd = brokenXml.find('\n', dataStart);
    // Only the second half goes, so the stream still begins as before and ends too early.
    brokenXml.erase(dataStart + (dataEnd - dataStart) / 2, (dataEnd - dataStart) / 2);

    SGTMXMapInfo* info = SGTMXMapInfo::formatWithXML(xml.c_str(), "");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(layerAt(info, 0)->getTiles(), nullptr);
    EXPECT_EQ(layerAt(info, 1)->getTiles(), nullptr);
    EXPECT_EQ(gids(layerAt(info, 2)), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));

    SGTMXMapInfo* brokenInfo = SGTMXMapInfo::formatWithXML(brokenXml.c_str(), "");
    // One unusable layer does not make the whole map fail.
    ASSERT_NE(brokenInfo, nullptr);
    EXPECT_EQ(layerAt(brokenInfo, 0)->getTiles(), nullptr);
}

// Data the reader cannot use leaves the layer without tiles, and says so on standard error
// with the map file, the layer and the cause.
TEST_F(TMXMapInfoTest, UnreadLayerDataNamesTheFileTheLayerAndTheCause)
{
    struct Case
    {
        const char* name;
        const char* data;
        const char* cause;
    };
    // Items and tile elements are counted from 1 in the messages, so the x in "1,x,3" is item 2.
    // 4294967296 is 2^32, one more than 32 bits can hold. A tile element without a gid is a valid
    // empty cell, which is why the bad gid is reported as element 3. The short Base64 text holds
    // two 4-byte ids, 8 bytes of the 24 needed.
    const Case cases[] = {
        {"unknown encoding", "<data encoding=\"hex\">0102</data>",
         "the data encoding \"hex\" is not read"},
        {"unknown compression",
         "<data encoding=\"base64\" compression=\"zstd\">AQAAAAIAAAA=</data>",
         "the data compression \"zstd\" is not read"},
        {"chunks",
         "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"3\" height=\"2\">"
         "1,2,3,4,5,6</chunk></data>",
         "its data is in chunks (an infinite map), which are not read"},
        {"short csv", "<data encoding=\"csv\">1,2</data>",
         "the CSV data holds 2 tile ids, the layer needs 6"},
        {"bad csv item", "<data encoding=\"csv\">1,x,3,4,5,6</data>",
         "CSV item 2 \"x\" is not a tile id"},
        {"csv gid past 32 bits", "<data encoding=\"csv\">1,2,3,4,5,4294967296</data>",
         "CSV item 6 \"4294967296\" is not a tile id"},
        {"short xml", "<data><tile gid=\"1\"/><tile/></data>",
         "the data holds 2 tile elements, the layer needs 6"},
        {"bad xml gid", "<data><tile/><tile/><tile gid=\"-1\"/><tile/><tile/><tile/></data>",
         "tile element 3 has the gid \"-1\", which is not a tile id"},
        {"no base64 bytes", "<data encoding=\"base64\">!!!!</data>",
         "the Base64 text does not decode to any bytes"},
        {"short base64", "<data encoding=\"base64\">AQAAAAIAAAA=</data>",
         "the data holds 8 bytes, the layer needs 24"},
        {"corrupt zlib", "<data encoding=\"base64\" compression=\"zlib\">AQAAAAIAAAA=</data>",
         "the compressed data does not inflate to at most 24 bytes"},
    };
    TempFolder folder;
    // Each case overwrites this one file. The full path is kept because the message is expected to
    // contain it.
    const std::string path = folder.file("world.tmx");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case name becomes the layer name, so the message can be matched to its case.
        folder.write("world.tmx",
                     toBytes(std::string("<map width=\"3\" height=\"2\"><layer name=\"") + c.name +
                             "\" width=\"3\" height=\"2\">" + c.data + "</layer></map>"));
        testing::internal::CaptureStderr();
        SGTMXMapInfo* info = SGTMXMapInfo::formatWithTMXFile(path.c_str());
        // The capture ends before the first assertion: googletest allows one at a time, and an
        // early return would leave it open.
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(layerAt(info, 0)->getTiles(), nullptr);
        // The closing line break makes sure that nothing follows the cause, while the search
        // allows other output around the line.
        EXPECT_NE(err.find("TMX " + path + ": layer \"" + c.name +
                           "\" does not get its tiles: " + c.cause + "\n"),
                  std::string::npos)
            << err;
    }
}

// A map that does not load says which file and why on standard error.
TEST_F(TMXMapInfoTest, FilesThatDoNotLoadNameTheFileAndTheCause)
{
    TempFolder folder;
    TmxMap map = smallMap();
    map.layers = {layer("ground", Encoding::kBase64)};
    const std::string whole = tmxText(map);
    // Half of the text leaves elements open, which is an XML error.
    folder.write("cut.tmx", toBytes(whole.substr(0, whole.size() / 2)));
    folder.write("empty.tmx", {});
    TmxMap withTileset = smallMap();
    // No such file is written, so the map refers to a tileset that cannot be read.
    withTileset.tilesets[0].source = "gone.tsx";
    folder.write("tileset.tmx", toBytes(tmxText(withTileset)));
    struct Case
    {
        const char* file;
        bool loads;
        std::string message;
    };
    // An unreadable external tileset is reported but the map still loads; the other three give
    // none. The message for the cut file stops before the line number, which depends on how the
    // writer lays out its text.
    const Case cases[] = {
        {"missing.tmx", false,
         "tile map: cannot load \"" + folder.file("missing.tmx") + "\": not found"},
        {"empty.tmx", false, "tile map: cannot load \"" + folder.file("empty.tmx") + "\": empty file"},
        {"cut.tmx", false,
         "tile map: cannot load \"" + folder.file("cut.tmx") + "\": XML error at line "},
        {"tileset.tmx", true,
         "cannot read the external tileset " + folder.file("gone.tsx") + "; its tiles stay empty"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStderr();
        SGTMXMapInfo* info = SGTMXMapInfo::formatWithTMXFile(folder.file(c.file).c_str());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(info != nullptr, c.loads);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(TMXMapInfoTest, ReadsLayerAttributes)
{
    struct Case
    {
        const char* visible;
        const char* opacity;
        bool isVisible;
        int opacityByte;
    };
    // Opacity is scaled to a byte and cut off: 0.5 × 255 = 127.5 becomes 127. Visibility is read
    // as a number, so "0" hides a layer but the word "false" does not. Empty values give a
    // visible, opaque layer.
    const Case cases[] = {
        {"", "", true, 255},
        {"0", "0.5", false, 127},
        {"false", "1", true, 255},
        {"1", "0", true, 0},
    };
    TmxMap map = smallMap();
    for (const Case& c : cases)
    {
        TmxLayer l = layer("l", Encoding::kBase64);
        l.visible = c.visible;
        l.opacity = c.opacity;
        l.offsetX = 2;
        l.offsetY = -1;
        // Each case becomes a layer of the same map, so the layer index below is also the case
        // index.
        map.layers.push_back(l);
    }
    SGTMXMapInfo* info = SGTMXMapInfo::formatWithXML(tmxText(map).c_str(), "");
    ASSERT_NE(info, nullptr);
    for (unsigned int i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(layerAt(info, i)->m_bVisible, cases[i].isVisible);
        EXPECT_EQ(layerAt(info, i)->m_cOpacity, cases[i].opacityByte);
        EXPECT_FLOAT_EQ(layerAt(info, i)->m_tOffset.x, 2.0f);
        EXPECT_FLOAT_EQ(layerAt(info, i)->m_tOffset.y, -1.0f);
    }
}

TEST_F(TMXMapInfoTest, RoutesPropertiesToTheirElements)
{
    TmxMap map = smallMap();
    map.properties = {{"music", "town.ogg"}};
    // Tile properties are stored by global id: local tile 2 in a tileset starting at 5 is found
    // under 7.
    map.tilesets[0].firstGid = 5;
    map.tilesets[0].tileProperties = {{2, {{"solid", "1"}}}};
    TmxLayer l = layer("ground", Encoding::kBase64);
    l.properties = {{"depth", "3"}};
    map.layers = {l};
    TmxObjectGroup group;
    group.properties = {{"kind", "spawns"}};
    TmxObject object;
    object.name = "door";
    object.properties = {{"target", "house"}};
    group.objects = {object};
    map.objectGroups = {group};

    SGTMXMapInfo* info = SGTMXMapInfo::formatWithXML(tmxText(map).c_str(), "");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info->getProperties(), "music"), "town.ogg");
    auto* tileProperties = dynamic_cast<SGDictionary*>(info->getTileProperties()->objectForKey(7));
    ASSERT_NE(tileProperties, nullptr);
    EXPECT_EQ(text(tileProperties, "solid"), "1");
    EXPECT_EQ(text(layerAt(info, 0)->getProperties(), "depth"), "3");
    EXPECT_EQ(text(groupAt(info, 0)->getProperties(), "kind"), "spawns");
    EXPECT_EQ(text(groupAt(info, 0)->objectNamed("door"), "target"), "house");
    // After the last element nothing may remain selected as the owner of further properties.
    EXPECT_EQ(info->getParentElement(), TMXPropertyNone);
}

TEST_F(TMXMapInfoTest, ObjectsCountYUpFromTheMapBottomAndPolygonsKeepTheirPoints)
{
    TmxMap map = smallMap();
    // 10 rows of 32 pixels make the map 320 high, the height from which every y below is counted.
    map.height = 10;
    map.tileHeight = 32;
    TmxObjectGroup group;
    TmxObject box;
    box.name = "box";
    box.type = "crate";
    box.x = 12;
    box.y = 40;
    box.width = 20;
    box.height = 16;
    TmxObject shape;
    shape.name = "shape";
    shape.polygon = "0,0 10,0 10,10";
    group.objects = {box, shape};
    TmxObjectGroup shifted;
    shifted.offsetX = 1;
    shifted.offsetY = 2;
    shifted.objects = {box};
    TmxObjectGroup edge;
    edge.offsetX = 1;
    TmxObject farObject;
    farObject.name = "far";
    farObject.x = 2147483647;
    // Written as a subtraction because 2147483648 by itself does not fit an int.
    farObject.y = -2147483647 - 1;
    farObject.polygon = "2147483647,0";
    edge.objects = {farObject};
    map.objectGroups = {group, shifted, edge};

    SGTMXMapInfo* info = SGTMXMapInfo::formatWithXML(tmxText(map).c_str(), "");
    ASSERT_NE(info, nullptr);
    SGDictionary* object = groupAt(info, 0)->objectNamed("box");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(text(object, "type"), "crate");
    EXPECT_EQ(text(object, "width"), "20");
    // The key is present with an empty value, since the box has no tile.
    EXPECT_EQ(text(object, "gid"), "");
    EXPECT_EQ(text(object, "x"), "12");
    EXPECT_EQ(text(object, "y"), "264"); // 320 − 0 − 40 − 16

    // The group offset counts in tiles of 32 × 32 pixels.
    SGDictionary* moved = groupAt(info, 1)->objectNamed("box");
    // 12 + 1 × 32 = 44 for x, and 320 − 2 × 32 − 40 − 16 = 200 for y.
    EXPECT_EQ(text(moved, "x"), "44");
    EXPECT_EQ(text(moved, "y"), "200");

    auto* points =
        dynamic_cast<SGArray*>(groupAt(info, 0)->objectNamed("shape")->objectForKey("points"));
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->count(), 3u);
    // Points keep the order and the downward y of the file; unlike the object's own y they are not
    // flipped.
    const char* expected[][2] = {{"0", "0"}, {"10", "0"}, {"10", "10"}};
    for (unsigned int i = 0; i < 3; ++i)
    {
        auto* point = dynamic_cast<SGDictionary*>(points->objectAtIndex(i));
        EXPECT_EQ(text(point, "x"), expected[i][0]);
        EXPECT_EQ(text(point, "y"), expected[i][1]);
    }
    EXPECT_EQ(groupAt(info, 0)->objectNamed("nobody"), nullptr);

    // Coordinates at the int limits are summed without overflow.
    SGDictionary* far = groupAt(info, 2)->objectNamed("far");
    // The group offset of one tile gives 2147483647 + 32, and y is 320 + 2147483648. Neither fits
    // an int, so the sums need a wider type.
    EXPECT_EQ(text(far, "x"), "2147483679");
    EXPECT_EQ(text(far, "y"), "2147483968");
    auto* farPoint = dynamic_cast<SGDictionary*>(
        dynamic_cast<SGArray*>(far->objectForKey("points"))->objectAtIndex(0));
    // A point gets the group offset of 32 but not the position of its object.
    EXPECT_EQ(text(farPoint, "x"), "2147483679");
}

TEST_F(TMXMapInfoTest, ExternalTilesetTakesTheMapsFirstGidAndImageFolder)
{
    TempFolder folder;
    folder.makeFolder("maps");
    folder.makeFolder("maps/sets");
    TmxTileset tileset;
    tileset.name = "outside";
    tileset.firstGid = 10;
    tileset.image = "outside.png";
    tileset.source = "sets/outside.tsx";
    tileset.tileProperties = {{1, {{"water", "yes"}}}};
    TmxMap map = smallMap();
    map.tilesets = {tileset};
    // The tileset lies one folder below the map, so the two possible bases for its image path
    // differ.
    folder.write("maps/sets/outside.tsx", toBytes(tilesetText(tileset)));
    folder.write("maps/world.tmx", toBytes(tmxText(map)));

    SGTMXMapInfo* info = SGTMXMapInfo::formatWithTMXFile(folder.file("maps/world.tmx").c_str());
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 1u);
    SGTMXTilesetInfo* read = tilesetAt(info, 0);
    EXPECT_EQ(read->m_sName, "outside");
    EXPECT_EQ(read->m_uFirstGid, 10u);
    // The image is looked up beside the map, not beside the tileset file in maps/sets.
    EXPECT_EQ(read->m_sSourceImage, folder.file("maps/outside.png"));
    // First id 10 from the map plus local tile 1.
    EXPECT_NE(info->getTileProperties()->objectForKey(11), nullptr);
    EXPECT_EQ(info->getTMXFileName(), folder.file("maps/world.tmx"));

    // From text, the external tileset resolves against the resource folder.
    SGTMXMapInfo* fromText =
        SGTMXMapInfo::formatWithXML(tmxText(map).c_str(), folder.file("maps").c_str());
    ASSERT_NE(fromText, nullptr);
    ASSERT_EQ(fromText->getTilesets()->count(), 1u);
    EXPECT_EQ(tilesetAt(fromText, 0)->m_sSourceImage, folder.file("maps/outside.png"));
}

TEST_F(TMXMapInfoTest, SelfReferringTilesetsStopAtTheNestingLimit)
{
    TempFolder folder;
    // The first file refers to itself, and the next two refer to each other, so remembering just
    // the current file would not end the second loop.
    folder.write("loop.tsx", toBytes("<tileset firstgid=\"1\" source=\"loop.tsx\"/>"));
    folder.write("a.tsx", toBytes("<tileset><tileset source=\"b.tsx\"/></tileset>"));
    folder.write("b.tsx", toBytes("<tileset><tileset source=\"a.tsx\"/></tileset>"));
    for (const char* source : {"loop.tsx", "a.tsx"})
    {
        SCOPED_TRACE(source);
        TmxTileset tileset;
        tileset.source = source;
        TmxMap map = smallMap();
        map.tilesets = {tileset};
        folder.write("map.tmx", toBytes(tmxText(map)));
        SGTMXMapInfo* info = SGTMXMapInfo::formatWithTMXFile(folder.file("map.tmx").c_str());
        // Getting here at all shows that the nesting ended; the map itself still loads.
        ASSERT_NE(info, nullptr);
    }
}

TEST_F(TMXMapInfoTest, RefusesUnreadableAndMalformedInput)
{
    EXPECT_EQ(SGTMXMapInfo::formatWithTMXFile("/nonexistent/map.tmx"), nullptr);
    EXPECT_EQ(SGTMXMapInfo::formatWithXML("", ""), nullptr);
    EXPECT_EQ(SGTMXMapInfo::formatWithXML(nullptr, ""), nullptr);
    // The closing tag does not match the open layer element.
    EXPECT_EQ(SGTMXMapInfo::formatWithXML("<map><layer></map>", ""), nullptr);
    // Elements reaching a map info that was never initialised are ignored.
    SGTMXMapInfo bare;
    // Parsing reports success because the XML is well formed, although there are no arrays to
    // store anything in.
    EXPECT_TRUE(bare.parseXMLString(tmxText(smallMap()).c_str()));
    EXPECT_EQ(bare.getLayers(), nullptr);
}

TEST_F(TMXMapInfoTest, RectForGIDCountsColumnsFromImageMarginAndSpacing)
{
    SGTMXTilesetInfo tileset;
    tileset.m_uFirstGid = 1;
    tileset.m_tTileSize = SGSize(32, 32);
    tileset.m_uMargin = 2;
    tileset.m_uSpacing = 1;
    // Four tiles fit in a row: 2 × 2 of margin, 4 × 32 of tiles and 3 of spacing make 135 of the
    // 137 pixels, and a fifth would need 33 more.
    tileset.m_tImageSize = SGSize(137, 137);
    struct Case
    {
        uint32_t gid;
        SGRect rect;
    };
    // Id 6 is index 5, column 1 of row 1, so both coordinates are 2 + 33 = 35. Id 5 is the first
    // tile of the second row, which shows that there are four columns. The flip flags must be
    // removed before the index is computed.
    const Case cases[] = {
        {1, SGRect(2, 2, 32, 32)},
        {6, SGRect(35, 35, 32, 32)},
        {6 | kSGFlipedAll, SGRect(35, 35, 32, 32)},
        {5, SGRect(2, 35, 32, 32)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gid);
        EXPECT_TRUE(tileset.rectForGID(c.gid).equals(c.rect));
    }
    // Too narrow for one column (or not known yet): a zero rectangle, no division by zero.
    tileset.m_tImageSize = SGSize(20, 20);
    EXPECT_TRUE(tileset.rectForGID(6).equals(SGRect()));
    tileset.m_tImageSize = SGSize();
    EXPECT_TRUE(tileset.rectForGID(1).equals(SGRect()));
}

} // namespace
} // namespace engine2d_test
