/*
 * Turns the XML text of a tile map into records: layers, tilesets, object groups and dictionaries
 * of properties. The init methods reset the reading state and run a parser that calls back
 * startElement, textHandler and endElement in document order. A new record goes to the end of its
 * array, and later elements attach to the last record there, while m_parentElement decides which
 * dictionary a property lands in. Tile data is gathered from startData onwards and decoded in
 * endData. An external tileset is read by a nested parse into this same object, so both parses
 * share all of this state.
 */
#include "core/tilemap_parallax_nodes/SGTMXMapInfo.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/tilemap_parallax_nodes/SGTMXLayerInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXObjectGroup.h"
#include "core/tilemap_parallax_nodes/SGTMXTilesetInfo.h"
#include "core/tilemap_parallax_nodes/tmx_constants.h"
#include "core/tilemap_parallax_nodes/tmx_numbers.h"
#include "core/tilemap_parallax_nodes/tmx_tile_data.h"
#include "core/xml/SGSAXParser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine2d
{
namespace
{

// A map made from the reader reads its records as these classes.
constexpr SGElementClass kLayerClass = elementClassOf<SGTMXLayerInfo>("SGTMXLayerInfo");
constexpr SGElementClass kTilesetClass = elementClassOf<SGTMXTilesetInfo>("SGTMXTilesetInfo");
constexpr SGElementClass kObjectGroupClass = elementClassOf<SGTMXObjectGroup>("SGTMXObjectGroup");

// The map's records as read from its file: scripts read them, the map is built from them.
constexpr SGContainerOwner kRecordsOwner{"SGTMXMapInfo", nullptr};

// Restricts the array to the class and to the info's own changes; nothing for null.
void restrictElements(SGArray* array, const SGElementClass& elementClass)
{
    if (array != nullptr)
    {
        array->setElementClass(&elementClass);
        array->setOwner(&kRecordsOwner);
    }
}

// The attribute's value; the empty text when the element has no such attribute.
const char* attribute(const char** attributes, const char* name)
{
    // The list alternates names and values and ends with a null name, hence the step of two.
    for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2)
    {
        if (std::strcmp(pair[0], name) == 0)
        {
            return pair[1] != nullptr ? pair[1] : "";
        }
    }
    return "";
}

int intAttribute(const char** attributes, const char* name)
{
    return tmxTextToInt(attribute(attributes, name));
}

float floatAttribute(const char** attributes, const char* name)
{
    // atof turns the empty text of an absent attribute into 0, so a missing number and a written 0
    // look the same to callers.
    return static_cast<float>(std::atof(attribute(attributes, name)));
}

void storeText(SGDictionary* dictionary, const char* key, const std::string& text)
{
    dictionary->setObject(SGString::create(text), key);
}

} // namespace

SGTMXMapInfo::SGTMXMapInfo() = default;

SGTMXMapInfo::~SGTMXMapInfo() = default;

SGTMXMapInfo* SGTMXMapInfo::formatWithTMXFile(const char* tmxFile)
{
    return createInitialised<SGTMXMapInfo>([&](SGTMXMapInfo* info)
                                           { return info->initWithTMXFile(tmxFile); });
}

SGTMXMapInfo* SGTMXMapInfo::formatWithXML(const char* tmxString, const char* resourcePath)
{
    return createInitialised<SGTMXMapInfo>([&](SGTMXMapInfo* info)
                                           { return info->initWithXML(tmxString, resourcePath); });
}

void SGTMXMapInfo::internalInit(const char* tmxFileName, const char* resourcePath)
{
    // The arrays go through the setters so that they get their element class and owner before the
    // first record is added.
    setTilesets(SGArray::create());
    setLayers(SGArray::create());
    setObjectGroups(SGArray::createWithCapacity(4));
    setProperties(SGDictionary::create());
    setTileProperties(SGDictionary::create());
    if (tmxFileName != nullptr)
    {
        // The resolved path is kept because pathBesideMap takes the folder for images and external
        // tilesets from it.
        m_tmxFileName = SGFileUtils::sharedFileUtils()->fullPathForFilename(tmxFileName);
    }
    if (resourcePath != nullptr)
    {
        m_resources = resourcePath;
    }
    m_currentString.clear();
    m_isStoringCharacters = false;
    m_layerAttribs = TMXLayerAttribNone;
    m_parentElement = TMXPropertyNone;
    // Zero means that no external tileset is waiting for its first gid.
    m_currentFirstGID = 0;
    m_dataFormat = TileDataFormat::kNone;
    m_isInData = false;
}

bool SGTMXMapInfo::initWithTMXFile(const char* tmxFile)
{
    internalInit(tmxFile, nullptr);
    return parseXMLFile(m_tmxFileName.c_str());
}

bool SGTMXMapInfo::initWithXML(const char* tmxString, const char* resourcePath)
{
    internalInit(nullptr, resourcePath);
    return parseXMLString(tmxString);
}

bool SGTMXMapInfo::parseXMLFile(const char* xmlFilename)
{
    // Each call has its own parser, because startTileset calls this method from inside a callback
    // of the parser that is still reading the map.
    SGSAXParser parser;
    if (xmlFilename == nullptr || !parser.init("UTF-8"))
    {
        return false;
    }
    // Events of a nested tileset file arrive at this same object, so its tilesets are appended to
    // the map's own array.
    parser.setDelegator(this);
    parser.setReaderName("tile map");
    const std::string path = SGFileUtils::sharedFileUtils()->fullPathForFilename(xmlFilename);
    return parser.parseFile(path.c_str());
}

bool SGTMXMapInfo::parseXMLString(const char* xmlString)
{
    SGSAXParser parser;
    // Null must be ruled out before strlen; empty text counts as a failed read.
    if (xmlString == nullptr || xmlString[0] == '\0' || !parser.init("UTF-8"))
    {
        return false;
    }
    parser.setDelegator(this);
    return parser.parse(xmlString, std::strlen(xmlString));
}

std::string SGTMXMapInfo::pathBesideMap(const std::string& source, bool slashAfterEmptyFolder) const
{
    // The name is cut just after its last slash: "maps/level.tmx" with the source "tiles.png"
    // gives "maps/tiles.png". The resource path counts only when the name has no slash, as after
    // initWithXML.
    const size_t slash = m_tmxFileName.rfind('/');
    if (slash != std::string::npos)
    {
        return m_tmxFileName.substr(0, slash + 1) + source;
    }
    // With neither a folder nor a resource path, the source comes back unchanged, or with a
    // leading slash when slashAfterEmptyFolder is set.
    if (m_resources.empty() && !slashAfterEmptyFolder)
    {
        return source;
    }
    return m_resources + "/" + source;
}

void SGTMXMapInfo::startElement(SGSAXParser*, const char* name, const char** attributes)
{
    // A map info that was never initialised has nothing to fill.
    if (!m_layers || !m_tilesets || !m_objectGroups || !m_properties || !m_tileProperties)
    {
        return;
    }
    const std::string element = name != nullptr ? name : "";
    if (element == "map")
    {
        startMap(attributes);
    }
    else if (element == "tileset")
    {
        startTileset(attributes);
    }
    else if (element == "tile")
    {
        // The same element name has two meanings: inside layer data it is one cell with a gid,
        // elsewhere it describes a tile of the last tileset.
        if (m_isInData)
        {
            addDataTile(attributes);
        }
        else
        {
            startTile(attributes);
        }
    }
    else if (element == "layer")
    {
        startLayer(attributes);
    }
    else if (element == "objectgroup")
    {
        startObjectGroup(attributes);
    }
    else if (element == "image")
    {
        startImage(attributes);
    }
    else if (element == "data")
    {
        startData(attributes);
    }
    else if (element == "object")
    {
        startObject(attributes);
    }
    else if (element == "property")
    {
        startProperty(attributes);
    }
    else if (element == "polygon")
    {
        startPolygon(attributes);
    }
    else if (element == "chunk" && m_isInData)
    {
        // The text of chunks is not collected; the flag makes endData log the layer and leave it
        // without tiles.
        m_isDataInChunks = true;
        m_isStoringCharacters = false;
    }
}

void SGTMXMapInfo::startMap(const char** attributes)
{
    // An orientation other than the three below leaves m_orientation as it was.
    const std::string orientation = attribute(attributes, "orientation");
    if (orientation == "orthogonal")
    {
        m_orientation = SGTMXOrientationOrtho;
    }
    else if (orientation == "isometric")
    {
        m_orientation = SGTMXOrientationIso;
    }
    else if (orientation == "hexagonal")
    {
        m_orientation = SGTMXOrientationHex;
    }
    // Both sizes have to be known before object groups and objects are read, since those compute
    // their positions from them.
    m_mapSize = SGSize(floatAttribute(attributes, "width"), floatAttribute(attributes, "height"));
    m_tileSize =
        SGSize(floatAttribute(attributes, "tilewidth"), floatAttribute(attributes, "tileheight"));
    m_parentElement = TMXPropertyMap;
}

void SGTMXMapInfo::startTileset(const char** attributes)
{
    const std::string source = attribute(attributes, "source");
    if (!source.empty())
    {
        // A tileset file may name another one, or itself; without this limit such a chain would
        // recurse until the stack runs out.
        if (m_tilesetNesting >= kMaxTilesetNesting)
        {
            SGLogError("TMX %s: tileset \"%s\" is nested more than %d deep; not read",
                        sourceName(), source.c_str(), kMaxTilesetNesting);
            return;
        }
        const std::string path =
            SGFileUtils::sharedFileUtils()->fullPathForFilename(pathBesideMap(source, true));
        // The first gid stands in the referring element, not in the tileset's own file, so it is
        // kept here for the tileset element that the nested parse meets.
        m_currentFirstGID = static_cast<unsigned int>(intAttribute(attributes, "firstgid"));
        ++m_tilesetNesting;
        // The nested parse finishes before the map's parse goes on, so tilesets keep the order of
        // the document. A failure is only logged, and the rest of the map is still read.
        if (!parseXMLFile(path.c_str()))
        {
            SGLogError("TMX %s: cannot read the external tileset %s; its tiles stay empty",
                        sourceName(), path.c_str());
        }
        --m_tilesetNesting;
        return;
    }
    auto* tileset = new SGTMXTilesetInfo();
    tileset->m_sName = attribute(attributes, "name");
    // A waiting first gid takes precedence over the element's own attribute and is used up here,
    // so the next inline tileset reads its own.
    if (m_currentFirstGID != 0)
    {
        tileset->m_uFirstGid = m_currentFirstGID;
        m_currentFirstGID = 0;
    }
    else
    {
        tileset->m_uFirstGid = static_cast<unsigned int>(intAttribute(attributes, "firstgid"));
    }
    tileset->m_uSpacing = static_cast<unsigned int>(intAttribute(attributes, "spacing"));
    tileset->m_uMargin = static_cast<unsigned int>(intAttribute(attributes, "margin"));
    tileset->m_tTileSize =
        SGSize(floatAttribute(attributes, "tilewidth"), floatAttribute(attributes, "tileheight"));
    // It must be the last object from now on: startTile and startImage find their tileset that
    // way. The release then drops the reference from new and leaves the array's.
    m_tilesets->addObject(tileset);
    tileset->release();
}

void SGTMXMapInfo::startTile(const char** attributes)
{
    auto* tileset = dynamic_cast<SGTMXTilesetInfo*>(m_tilesets->lastObject());
    if (tileset == nullptr)
    {
        return;
    }
    // Ids count from 0 within a tileset, gids across the whole map: id 4 in a tileset whose first
    // gid is 101 becomes gid 105. Keying by gid keeps equal ids of different tilesets apart.
    m_parentGID = tileset->m_uFirstGid + static_cast<unsigned int>(intAttribute(attributes, "id"));
    m_tileProperties->setObject(SGDictionary::create(), static_cast<int>(m_parentGID));
    m_parentElement = TMXPropertyTile;
}

void SGTMXMapInfo::startLayer(const char** attributes)
{
    auto* layer = new SGTMXLayerInfo();
    layer->m_sName = attribute(attributes, "name");
    layer->m_tLayerSize =
        SGSize(floatAttribute(attributes, "width"), floatAttribute(attributes, "height"));
    // Only the exact text "0" hides a layer; without the attribute the text is empty and the layer
    // is visible.
    layer->m_bVisible = std::strcmp(attribute(attributes, "visible"), "0") != 0;
    const char* opacity = attribute(attributes, "opacity");
    // An absent opacity means 255, not 0. The mask keeps the low eight bits, so values above 1
    // wrap instead of stopping at 255: opacity 2 gives 510, stored as 254.
    layer->m_cOpacity =
        opacity[0] != '\0'
            ? static_cast<uint8_t>(tmxTruncatedInt(std::atof(opacity) * 255.0) & 0xFF)
            : 255;
    layer->m_tOffset = SGPoint(floatAttribute(attributes, "x"), floatAttribute(attributes, "y"));
    m_layers->addObject(layer);
    layer->release();
    // Properties that follow now go to this layer, which lastLayer finds at the end of the array.
    m_parentElement = TMXPropertyLayer;
}

void SGTMXMapInfo::startObjectGroup(const char** attributes)
{
    auto* group = new SGTMXObjectGroup();
    group->setGroupName(attribute(attributes, "name"));
    // The group's x and y count tiles and are scaled to the map's units: x 2 with tiles 32 wide
    // gives an offset of 64.
    group->setPositionOffset(SGPoint(floatAttribute(attributes, "x") * m_tileSize.width,
                                     floatAttribute(attributes, "y") * m_tileSize.height));
    m_objectGroups->addObject(group);
    group->release();
    m_parentElement = TMXPropertyObjectGroup;
}

void SGTMXMapInfo::startImage(const char** attributes)
{
    // An image belongs to the tileset read last; with no tileset yet it is ignored.
    auto* tileset = dynamic_cast<SGTMXTilesetInfo*>(m_tilesets->lastObject());
    if (tileset != nullptr)
    {
        tileset->m_sSourceImage = pathBesideMap(attribute(attributes, "source"), false);
    }
}

void SGTMXMapInfo::startData(const char** attributes)
{
    // Each layer's data says its own encoding: bits left from an earlier layer would make a
    // plain layer after a compressed one fail to decode.
    m_layerAttribs = TMXLayerAttribNone;
    m_isInData = true;
    m_isDataInChunks = false;
    // Stays kNone when the encoding or compression is refused below. The refusal is logged here,
    // and endData then returns without logging the layer again.
    m_dataFormat = TileDataFormat::kNone;
    m_dataGids.clear();
    m_dataTileCount = 0;
    m_badDataTile.clear();
    m_currentString.clear();
    const std::string encoding = attribute(attributes, "encoding");
    const std::string compression = attribute(attributes, "compression");
    if (encoding == "csv")
    {
        m_dataFormat = TileDataFormat::kCsv;
        // Text is collected for csv and base64 only; gids in tile elements come in through
        // addDataTile.
        m_isStoringCharacters = true;
        return;
    }
    if (encoding.empty())
    {
        // Tile elements, one per cell.
        m_dataFormat = TileDataFormat::kXml;
        return;
    }
    if (encoding != "base64")
    {
        logLayerWithoutTiles("the data encoding \"" + encoding + "\" is not read");
        return;
    }
    m_layerAttribs |= TMXLayerAttribBase64;
    if (compression == "gzip")
    {
        m_layerAttribs |= TMXLayerAttribGzip;
    }
    else if (compression == "zlib")
    {
        m_layerAttribs |= TMXLayerAttribZlib;
    }
    else if (!compression.empty())
    {
        // Returning before m_dataFormat is set is what makes endData skip this layer, even though
        // the base64 bit is already on.
        logLayerWithoutTiles("the data compression \"" + compression + "\" is not read");
        return;
    }
    m_dataFormat = TileDataFormat::kBase64;
    m_isStoringCharacters = true;
}

void SGTMXMapInfo::addDataTile(const char** attributes)
{
    // A cell without a gid is empty.
    const char* text = attribute(attributes, "gid");
    uint32_t gid = 0;
    // Only the first bad gid is remembered, for the message in endData. The counter has not been
    // raised yet, so adding 1 gives a position that counts from one.
    if (text[0] != '\0' && !parseTileGid(text, text + std::strlen(text), gid) &&
        m_badDataTile.empty())
    {
        m_badDataTile = "tile element " + std::to_string(m_dataTileCount + 1) + " has the gid \"" +
                        std::string(text).substr(0, 32) + "\", which is not a tile id";
    }
    SGTMXLayerInfo* layer = lastLayer();
    // Gids are stored only up to the layer's cell count, so surplus elements take no memory, but
    // every element is counted. A 2 x 2 layer with six tile elements stores four gids and counts
    // six, which endData accepts.
    const uint64_t cells = layer != nullptr ? tmxCellCount(layer->m_tLayerSize) : 0;
    if (cells != kTMXInvalidCells && m_dataTileCount < cells)
    {
        m_dataGids.push_back(gid);
    }
    ++m_dataTileCount;
}

void SGTMXMapInfo::startObject(const char** attributes)
{
    SGTMXObjectGroup* group = lastObjectGroup();
    if (group == nullptr)
    {
        return;
    }
    auto* object = SGDictionary::create();
    // Every object gets all of these keys; an absent attribute is stored as empty text.
    for (const char* key : {"name", "type", "width", "height", "gid"})
    {
        storeText(object, key, attribute(attributes, key));
    }
    const SGPoint& offset = group->getPositionOffset();
    // Summed in 64 bits: coordinates near the int limits must not overflow.
    const long long x =
        static_cast<long long>(intAttribute(attributes, "x")) + tmxTruncatedInt(offset.x);
    // y grows upwards from the bottom of the map, as the scene's does.
    const long long y = static_cast<long long>(tmxTruncatedInt(
                            static_cast<double>(m_mapSize.height) * m_tileSize.height)) -
                        tmxTruncatedInt(offset.y) - intAttribute(attributes, "y") -
                        intAttribute(attributes, "height");
    // For a map 10 tiles high with tiles of 32, no offset, y 64 and height 32, y becomes 320 - 0 -
    // 64 - 32 = 224, the object's bottom edge.
    storeText(object, "x", std::to_string(x));
    storeText(object, "y", std::to_string(y));
    // Being last in its group is how startPolygon and startProperty find this object again.
    group->getObjects()->addObject(object);
    m_parentElement = TMXPropertyObject;
}

void SGTMXMapInfo::startProperty(const char** attributes)
{
    SGDictionary* target = nullptr;
    // The element opened last decides who owns the property. With no parent set, target stays null
    // and the property is dropped.
    switch (m_parentElement)
    {
    case TMXPropertyMap:
        target = m_properties.get();
        break;
    case TMXPropertyLayer:
        target = lastLayer() != nullptr ? lastLayer()->getProperties() : nullptr;
        break;
    case TMXPropertyObjectGroup:
        target = lastObjectGroup() != nullptr ? lastObjectGroup()->getProperties() : nullptr;
        break;
    case TMXPropertyObject:
        target = lastObject();
        break;
    case TMXPropertyTile:
        // The key needs the same cast to int as in startTile, or the tile's dictionary would not
        // be found.
        target = dynamic_cast<SGDictionary*>(
            m_tileProperties->objectForKey(static_cast<int>(m_parentGID)));
        break;
    default:
        break;
    }
    if (target != nullptr)
    {
        storeText(target, attribute(attributes, "name"), attribute(attributes, "value"));
    }
}

void SGTMXMapInfo::startPolygon(const char** attributes)
{
    SGTMXObjectGroup* group = lastObjectGroup();
    SGDictionary* object = lastObject();
    // lastObject gives null when there is no group, so a non-null object also proves that group
    // can be used below.
    if (object == nullptr)
    {
        return;
    }
    const SGPoint& offset = group->getPositionOffset();
    auto* points = SGArray::create();
    const std::string text = attribute(attributes, "points");
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find(' ', start);
        // At the last piece end is npos, and the oversized length makes substr take the rest of
        // the text. "0,0 32,16" is cut into "0,0" and "32,16".
        const std::string piece = text.substr(start, end - start);
        auto* point = SGDictionary::create();
        // An empty piece, as between two spaces in a row, still adds a point, but one without
        // coordinates. A piece without a comma gives only x.
        if (!piece.empty())
        {
            const size_t comma = piece.find(',');
            const long long x =
                static_cast<long long>(tmxTextToInt(piece.substr(0, comma).c_str())) +
                tmxTruncatedInt(offset.x);
            storeText(point, "x", std::to_string(x));
            if (comma != std::string::npos)
            {
                const long long y =
                    static_cast<long long>(tmxTextToInt(piece.c_str() + comma + 1)) +
                    tmxTruncatedInt(offset.y);
                storeText(point, "y", std::to_string(y));
            }
        }
        points->addObject(point);
        // The check comes after the point is added, so the piece behind the last space is
        // included.
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    object->setObject(points, "points");
}

void SGTMXMapInfo::endElement(SGSAXParser*, const char* name)
{
    const std::string element = name != nullptr ? name : "";
    if (element == "data")
    {
        endData();
    }
    else if (element == "map" || element == "layer" || element == "objectgroup" ||
             element == "object")
    {
        // From here on properties are ignored until another element becomes the parent.
        m_parentElement = TMXPropertyNone;
    }
}

void SGTMXMapInfo::endData()
{
    m_isStoringCharacters = false;
    m_isInData = false;
    // Text, format and gids are moved into locals first, so every early return below leaves the
    // members ready for the next layer.
    const std::string text = std::move(m_currentString);
    // A moved-from string has no guaranteed content, so it is cleared explicitly.
    m_currentString.clear();
    const TileDataFormat format = m_dataFormat;
    m_dataFormat = TileDataFormat::kNone;
    std::vector<uint32_t> xmlGids = std::move(m_dataGids);
    m_dataGids.clear();
    SGTMXLayerInfo* layer = lastLayer();
    // The format is kNone when startData has already refused and logged this data.
    if (layer == nullptr || format == TileDataFormat::kNone)
    {
        return;
    }
    if (m_isDataInChunks)
    {
        logLayerWithoutTiles("its data is in chunks (an infinite map), which are not read");
        return;
    }
    const uint64_t cells = tmxCellCount(layer->m_tLayerSize);
    // The size must be checked before decoding, because the cell count sets how many gids are
    // expected and how large the array becomes.
    if (cells == kTMXInvalidCells || cells == 0)
    {
        char size[64];
        std::snprintf(size, sizeof(size), "%g x %g", static_cast<double>(layer->m_tLayerSize.width),
                      static_cast<double>(layer->m_tLayerSize.height));
        logLayerWithoutTiles(std::string("a size of ") + size + " cells holds no tiles");
        return;
    }
    std::vector<uint32_t> gids;
    std::string problem;
    bool isRead = false;
    switch (format)
    {
    case TileDataFormat::kBase64:
        // The decoder is told only whether the data is compressed, not whether by gzip or zlib.
        isRead = decodeBase64TileData(
            text, (m_layerAttribs & (TMXLayerAttribGzip | TMXLayerAttribZlib)) != 0, cells, gids,
            problem);
        break;
    case TileDataFormat::kCsv:
        isRead = decodeCsvTileData(text, cells, gids, problem);
        break;
    case TileDataFormat::kXml:
        // A bad gid is reported ahead of a short count, since it names the exact element at fault.
        if (!m_badDataTile.empty())
        {
            problem = m_badDataTile;
        }
        else if (m_dataTileCount < cells)
        {
            problem = "the data holds " + std::to_string(m_dataTileCount) +
                      " tile elements, the layer needs " + std::to_string(cells);
        }
        else
        {
            // addDataTile stopped storing at the cell count, so xmlGids holds exactly one gid per
            // cell here.
            gids = std::move(xmlGids);
            isRead = true;
        }
        break;
    case TileDataFormat::kNone:
        break;
    }
    if (!isRead)
    {
        logLayerWithoutTiles(problem);
        return;
    }
    // Allocated with new[] because the layer info takes ownership and frees with delete[]. The
    // copy writes as many entries as gids holds, so each format must deliver exactly one gid per
    // cell.
    auto* tiles = new uint32_t[cells];
    std::copy(gids.begin(), gids.end(), tiles);
    layer->setTiles(tiles, cells);
}

// Only logs: the layer stays in the array with its name, size and properties, and without gids its
// cells read as empty.
void SGTMXMapInfo::logLayerWithoutTiles(const std::string& problem) const
{
    SGTMXLayerInfo* layer = lastLayer();
    SGLogError("TMX %s: layer \"%s\" does not get its tiles: %s", sourceName(),
                layer != nullptr ? layer->m_sName.c_str() : "", problem.c_str());
}

void SGTMXMapInfo::textHandler(SGSAXParser*, const char* text, int length)
{
    if (m_isStoringCharacters && text != nullptr && length > 0)
    {
        // A SAX parser may deliver one run of text in several calls, so pieces are appended. The
        // length is needed because a piece need not end in a null character.
        m_currentString.append(text, static_cast<size_t>(length));
    }
}

const char* SGTMXMapInfo::sourceName() const
{
    // During a nested tileset parse this still names the map, because parseXMLFile leaves
    // m_tmxFileName alone.
    return m_tmxFileName.empty() ? "(text)" : m_tmxFileName.c_str();
}

SGTMXLayerInfo* SGTMXMapInfo::lastLayer() const
{
    // The cast gives null for a missing object as well as for one of another class, so callers
    // test just for null.
    return dynamic_cast<SGTMXLayerInfo*>(m_layers->lastObject());
}

SGTMXObjectGroup* SGTMXMapInfo::lastObjectGroup() const
{
    return dynamic_cast<SGTMXObjectGroup*>(m_objectGroups->lastObject());
}

SGDictionary* SGTMXMapInfo::lastObject() const
{
    SGTMXObjectGroup* group = lastObjectGroup();
    return group != nullptr ? dynamic_cast<SGDictionary*>(group->getObjects()->lastObject())
                            : nullptr;
}

int SGTMXMapInfo::getOrientation() const
{
    return m_orientation;
}

void SGTMXMapInfo::setOrientation(int orientation)
{
    m_orientation = orientation;
}

const SGSize& SGTMXMapInfo::getMapSize() const
{
    return m_mapSize;
}

void SGTMXMapInfo::setMapSize(const SGSize& size)
{
    m_mapSize = size;
}

const SGSize& SGTMXMapInfo::getTileSize() const
{
    return m_tileSize;
}

void SGTMXMapInfo::setTileSize(const SGSize& size)
{
    m_tileSize = size;
}

SGArray* SGTMXMapInfo::getLayers() const
{
    return m_layers.get();
}

void SGTMXMapInfo::setLayers(SGArray* layers)
{
    // The limits are put on the passed array itself, so others who hold it meet them too. Null is
    // accepted, but startElement ignores all elements while any of the record containers is
    // missing.
    restrictElements(layers, kLayerClass);
    m_layers.reset(layers);
}

SGArray* SGTMXMapInfo::getTilesets() const
{
    return m_tilesets.get();
}

void SGTMXMapInfo::setTilesets(SGArray* tilesets)
{
    // Order matters to the reader: tile and image elements go to the last tileset in this array.
    restrictElements(tilesets, kTilesetClass);
    m_tilesets.reset(tilesets);
}

SGArray* SGTMXMapInfo::getObjectGroups() const
{
    return m_objectGroups.get();
}

void SGTMXMapInfo::setObjectGroups(SGArray* groups)
{
    // A replacement array also changes which group the next object joins, as that is the last one
    // in it.
    restrictElements(groups, kObjectGroupClass);
    m_objectGroups.reset(groups);
}

int SGTMXMapInfo::getParentElement() const
{
    return m_parentElement;
}

void SGTMXMapInfo::setParentElement(int element)
{
    // Chooses the dictionary that the next property element writes to.
    m_parentElement = element;
}

unsigned int SGTMXMapInfo::getParentGID() const
{
    return m_parentGID;
}

void SGTMXMapInfo::setParentGID(unsigned int gid)
{
    // Used only while the parent element is a tile; m_tileProperties needs a dictionary under this
    // gid, or the tile's properties are dropped.
    m_parentGID = gid;
}

int SGTMXMapInfo::getLayerAttribs() const
{
    return m_layerAttribs;
}

void SGTMXMapInfo::setLayerAttribs(int attribs)
{
    // startData clears these bits, so a value set before a data element does not reach endData.
    m_layerAttribs = attribs;
}

bool SGTMXMapInfo::getStoringCharacters() const
{
    return m_isStoringCharacters;
}

void SGTMXMapInfo::setStoringCharacters(bool storing)
{
    // While this is on, textHandler appends to the current string; endData turns it off.
    m_isStoringCharacters = storing;
}

SGDictionary* SGTMXMapInfo::getProperties() const
{
    return m_properties.get();
}

void SGTMXMapInfo::setProperties(SGDictionary* properties)
{
    // Receives the properties of the map element itself; layers, groups, objects and tiles have
    // their own dictionaries.
    m_properties.reset(properties);
}

const char* SGTMXMapInfo::getTMXFileName() const
{
    return m_tmxFileName.c_str();
}

void SGTMXMapInfo::setTMXFileName(const char* fileName)
{
    // Stored as given, without the path lookup that internalInit does. Relative sources read
    // afterwards are resolved against this name's folder.
    m_tmxFileName = fileName != nullptr ? fileName : "";
}

const char* SGTMXMapInfo::getCurrentString() const
{
    // The pointer holds only until the string next changes, for example when more text arrives or
    // endData empties it.
    return m_currentString.c_str();
}

void SGTMXMapInfo::setCurrentString(const char* text)
{
    m_currentString = text != nullptr ? text : "";
}

SGDictionary* SGTMXMapInfo::getTileProperties() const
{
    return m_tileProperties.get();
}

void SGTMXMapInfo::setTileProperties(SGDictionary* properties)
{
    // Expects gids as integer keys and a dictionary as each value; startProperty casts the value
    // and skips anything else.
    m_tileProperties.reset(properties);
}

} // namespace engine2d
