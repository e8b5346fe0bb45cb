/*
 * Draws one layer of a tile map as a sprite batch in which a drawn cell owns one quad of the
 * texture atlas. Init copies the gids and the map's measures; buildTiles then adds the quads.
 * m_tiles holds gid and flip flags per cell, while m_atlasIndexArray lists the cells that have a
 * quad, in ascending order, a cell's place in it being its quad's index. Edits must keep both in
 * step with the atlas. Sprites for single cells are made on request by tileAt and tagged with the
 * cell index, and their atlas indexes are shifted when quads come or go.
 */
#include "core/tilemap_parallax_nodes/SGTMXLayer.h"
#include "core/tilemap_parallax_nodes/tmx_property.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"
#include "core/textures/SGTextureCache.h"
#include "core/tilemap_parallax_nodes/SGTMXLayerInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXMapInfo.h"
#include "core/tilemap_parallax_nodes/SGTMXTilesetInfo.h"
#include "core/tilemap_parallax_nodes/tmx_constants.h"
#include "core/tilemap_parallax_nodes/tmx_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine2d
{
namespace
{

// A layer whose tileset image does not load still takes its place, drawing nothing: say so,
// with the map, the layer, the image and why.
void logMissingTilesetImage(const SGTMXTilesetInfo& tileset, const SGTMXLayerInfo& layerInfo,
                            const SGTMXMapInfo& mapInfo)
{
    const std::string& image = tileset.m_sSourceImage;
    const char* cause = "the tileset names no image";
    if (!image.empty())
    {
        // This runs after the load has failed, so a file that does exist must be one that could
        // not be decoded.
        SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
        cause = fileUtils->isFileExist(fileUtils->fullPathForFilename(image))
                    ? "the file does not decode as an image"
                    : "the file is not found";
    }
    const char* mapFile = mapInfo.getTMXFileName();
    SGLogError("TMX %s: layer \"%s\" draws no tiles: cannot load the image \"%s\" of tileset "
                "\"%s\": %s",
                mapFile[0] != '\0' ? mapFile : "(text)", layerInfo.m_sName.c_str(), image.c_str(),
                tileset.m_sName.c_str(), cause);
}

} // namespace

SGTMXLayer::SGTMXLayer() = default;

SGTMXLayer::~SGTMXLayer() = default;

// The new layer has no quads yet; buildTiles has to be called afterwards to fill the atlas.
SGTMXLayer* SGTMXLayer::create(SGTMXTilesetInfo* tileset, SGTMXLayerInfo* layerInfo,
                               SGTMXMapInfo* mapInfo)
{
    return createInitialised<SGTMXLayer>(
        [&](SGTMXLayer* layer) { return layer->initWithTilesetInfo(tileset, layerInfo, mapInfo); });
}

bool SGTMXLayer::initWithTilesetInfo(SGTMXTilesetInfo* tileset, SGTMXLayerInfo* layerInfo,
                                     SGTMXMapInfo* mapInfo)
{
    if (layerInfo == nullptr || mapInfo == nullptr)
    {
        SGLogError("SGTMXLayer: initWithTilesetInfo needs a layer info and a map info");
        return false;
    }
    const SGSize& size = layerInfo->m_tLayerSize;
    // Checked before anything else is set up, since this count sizes m_tiles and bounds the copy
    // of the gids.
    const uint64_t cells = tmxCellCount(size);
    if (cells == kTMXInvalidCells)
    {
        SGLogError("SGTMXLayer %s: %g x %g cells is no layer size this map can hold",
                    layerInfo->m_sName.c_str(), static_cast<double>(size.width),
                    static_cast<double>(size.height));
        return false;
    }
    SGTexture2D* texture = nullptr;
    if (tileset != nullptr)
    {
        texture = SGTextureCache::sharedTextureCache()->addImage(tileset->m_sSourceImage.c_str());
        if (texture == nullptr)
        {
            logMissingTilesetImage(*tileset, *layerInfo, *mapInfo);
        }
    }
    if (texture == nullptr)
    {
        // A layer without tiles (or whose image is missing) still takes its place in the map.
        texture = new SGTexture2D();
        texture->autorelease();
    }
    // The atlas starts with room for 35 percent of the cells plus one, up to the tile cap: 10 x 10
    // cells give 100 * 0.35 + 1 = 36. The added one keeps the capacity above zero even for a tiny
    // layer.
    const auto capacity = static_cast<unsigned int>(std::min(
        static_cast<double>(cells) * 0.35 + 1.0, static_cast<double>(kMaxLayerTiles)));
    if (!initWithTexture(texture, capacity))
    {
        return false;
    }
    m_layerName = layerInfo->m_sName;
    // The fraction is cut off so that x + width * y addresses the same cell in buildTiles and in
    // cellIndex.
    m_layerSize = SGSize(static_cast<float>(static_cast<uint64_t>(size.width)),
                         static_cast<float>(static_cast<uint64_t>(size.height)));
    // The layer keeps its own copy, so the layer info stays the sole owner of its array.
    const uint32_t* gids = layerInfo->tilesForLayerSize();
    // Gid 0 marks an empty cell, so a layer info without an array gives a layer of empty cells.
    m_tiles.assign(cells, 0);
    if (gids != nullptr)
    {
        std::copy(gids, gids + cells, m_tiles.begin());
    }
    // Tells a layer that holds its cells from one whose cells were given up by releaseMap.
    m_hasTiles = true;
    m_opacity = layerInfo->m_cOpacity;
    setProperties(SGDictionary::createWithDictionary(layerInfo->getProperties()));
    m_contentScaleFactor = RenderServices::current()->getContentScaleFactor();
    m_tileset.reset(tileset);
    m_mapTileSize = mapInfo->getTileSize();
    m_layerOrientation = static_cast<unsigned int>(mapInfo->getOrientation());

    const SGPoint& o = layerInfo->m_tOffset;
    const float tileWidth = m_mapTileSize.width;
    const float tileHeight = m_mapTileSize.height;
    SGPoint offset;
    // The offset is counted in cells, with y growing downwards, while positions grow upwards. For
    // isometric tiles of 64 x 32 pixels an offset of (2, 1) becomes 32 * (2 - 1) = 32 and 16 * (-2
    // - 1) = -48 pixels. Other orientations apply no offset.
    if (m_layerOrientation == SGTMXOrientationOrtho)
    {
        offset = SGPoint(o.x * tileWidth, -o.y * tileHeight);
    }
    else if (m_layerOrientation == SGTMXOrientationIso)
    {
        offset = SGPoint(tileWidth / 2 * (o.x - o.y), tileHeight / 2 * (-o.x - o.y));
    }
    setPosition(SGPoint(offset.x / m_contentScaleFactor, offset.y / m_contentScaleFactor));
    m_atlasIndexArray.clear();
    m_atlasIndexArray.reserve(capacity);
    setContentSize(SGSize(m_layerSize.width * tileWidth / m_contentScaleFactor,
                          m_layerSize.height * tileHeight / m_contentScaleFactor));
    m_useAutomaticVertexZ = false;
    m_vertexZValue = 0;
    return true;
}

void SGTMXLayer::buildTiles()
{
    SGTexture2D* texture = getTexture();
    // The empty texture that init uses when no image loads has no size worth handing to the
    // tileset. The size is set before the loop below, which asks the tileset for the tiles' rects.
    if (m_tileset && texture != nullptr && texture->getPixelsWide() > 0)
    {
        m_tileset->m_tImageSize = texture->getContentSizeInPixels();
        texture->setAliasTexParameters();
    }
    // Has to come before the tiles are added, because setupTileSprite gives them the vertex z that
    // is decided here.
    parseInternalProperties();
    if (!m_tileset)
    {
        return;
    }
    const auto width = static_cast<unsigned int>(m_layerSize.width);
    const auto height = static_cast<unsigned int>(m_layerSize.height);
    // Going row by row makes the cell indexes ascend, so appending keeps m_atlasIndexArray sorted
    // for the binary searches.
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
        {
            const uint32_t gid = m_tiles[x + width * y];
            if (gid == 0)
            {
                continue;
            }
            // Cells beyond the cap keep their gid in m_tiles but have no quad; hasQuad tells them
            // apart later.
            if (m_atlasIndexArray.size() >= kMaxLayerTiles)
            {
                SGLogWarning("SGTMXLayer %s: more than %u tiles; the rest are not drawn",
                            m_layerName.c_str(), kMaxLayerTiles);
                return;
            }
            appendTileForGID(gid, SGPoint(static_cast<float>(x), static_cast<float>(y)));
        }
    }
}

// Reads the depth settings from the layer's properties. The property sg_vertexz holds either one
// integer for the whole layer or the word automatic, which makes vertexZForPos derive a depth from
// the cell and switches the layer to the alpha-test shader.
void SGTMXLayer::parseInternalProperties()
{
    SGString* vertexZ = propertyNamed("sg_vertexz");
    if (vertexZ == nullptr)
    {
        return;
    }
    if (vertexZ->getString() != "automatic")
    {
        m_vertexZValue = vertexZ->intValue();
        return;
    }
    m_useAutomaticVertexZ = true;
    SGString* alphaFunc = propertyNamed("sg_alpha_func");
    const float alphaReference = alphaFunc != nullptr ? alphaFunc->floatValue() : 0.0f;
    SGGLProgram* program =
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColorAlphaTest);
    if (program == nullptr)
    {
        SGLogError("SGTMXLayer %s: no alpha-test shader", m_layerName.c_str());
        return;
    }
    setShaderProgram(program);
    // The program must be current before the uniform is set, as GL sets uniforms on the program in
    // use.
    program->makeCurrent();
    program->setUniformFloat(program->getUniformLocation(kSGUniformAlphaTestValue), alphaReference);
}

// ----- Cells

int SGTMXLayer::cellIndex(const SGPoint& cell) const
{
    // The negated range tests also reject NaN coordinates, for which every comparison is false.
    if (!m_hasTiles || !(cell.x >= 0.0f && cell.x < m_layerSize.width) ||
        !(cell.y >= 0.0f && cell.y < m_layerSize.height))
    {
        return -1;
    }
    // In a layer 10 cells wide, cell (3, 2) gives 3 + 10 * 2 = 23. The check that follows is
    // needed because setLayerSize can change the size without resizing m_tiles.
    const auto index = static_cast<int>(cell.x + m_layerSize.width * cell.y);
    return index >= 0 && static_cast<size_t>(index) < m_tiles.size() ? index : -1;
}

unsigned int SGTMXLayer::tileGIDAt(const SGPoint& cell)
{
    return tileGIDAt(cell, nullptr);
}

unsigned int SGTMXLayer::tileGIDAt(const SGPoint& cell, uint32_t* flags)
{
    const int index = cellIndex(cell);
    // The stored value carries the flip flags beside the gid, and the two masks below split it. A
    // cell outside the layer reads as 0, just like an empty one.
    const uint32_t gid = index >= 0 ? m_tiles[static_cast<size_t>(index)] : 0;
    if (flags != nullptr)
    {
        *flags = gid & kSGFlipedAll;
    }
    return gid & kSGFlippedMask;
}

SGRect SGTMXLayer::rectInPoints(uint32_t gid) const
{
    // Needs a tileset: buildTiles, tileAt and setTileGID check for one before they get here.
    SGRect rect = m_tileset->rectForGID(gid);
    const float scale = m_contentScaleFactor;
    return SGRect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                  rect.size.height / scale);
}

// Cell rows count down from the top while positions grow upwards, so rows are mirrored. In an
// orthogonal layer 10 cells high with 32-pixel tiles, row 0 lies at (10 - 0 - 1) * 32 = 288 and
// row 9 at 0. The sums are done in pixels and divided by the content scale at the end.
SGPoint SGTMXLayer::positionAt(const SGPoint& cell)
{
    const float tileWidth = m_mapTileSize.width;
    const float tileHeight = m_mapTileSize.height;
    SGPoint pixels;
    switch (m_layerOrientation)
    {
    case SGTMXOrientationOrtho:
        pixels = SGPoint(cell.x * tileWidth, (m_layerSize.height - cell.y - 1) * tileHeight);
        break;
    // With 10 x 10 cells of 64 x 32 pixels, cell (0, 0) lands at 32 * 9 = 288 and 16 * (20 - 2) =
    // 288. One step in x adds 32 across and takes 16 off the height; one step in y takes off both.
    case SGTMXOrientationIso:
        pixels = SGPoint(tileWidth / 2 * (m_layerSize.width + cell.x - cell.y - 1),
                         tileHeight / 2 * ((m_layerSize.height * 2 - cell.x - cell.y) - 2));
        break;
    case SGTMXOrientationHex:
    {
        // Odd columns sit half a tile lower.
        const float shift = std::fmod(std::trunc(cell.x), 2.0f) == 1.0f ? -tileHeight / 2 : 0.0f;
        // Neighbouring columns interlock, so they stand three quarters of a tile width apart.
        pixels = SGPoint(cell.x * tileWidth * 3 / 4,
                         (m_layerSize.height - cell.y - 1) * tileHeight + shift);
        break;
    }
    default:
        break;
    }
    return SGPoint(pixels.x / m_contentScaleFactor, pixels.y / m_contentScaleFactor);
}

int SGTMXLayer::vertexZForPos(const SGPoint& cell) const
{
    if (!m_useAutomaticVertexZ)
    {
        return m_vertexZValue;
    }
    // The automatic depth rises towards the bottom of the map. In an orthogonal layer of 10 rows,
    // row 0 gets -10 and row 9 gets -1; in an isometric one of 10 x 10 cells, cell (3, 4) gets
    // -(20 - 7) = -13.
    switch (m_layerOrientation)
    {
    case SGTMXOrientationOrtho:
        return tmxTruncatedInt(-(m_layerSize.height - cell.y));
    case SGTMXOrientationIso:
    {
        const auto sides = static_cast<unsigned int>(m_layerSize.width + m_layerSize.height);
        return tmxTruncatedInt(-(static_cast<float>(sides) - (cell.x + cell.y)));
    }
    default:
        return 0;
    }
}

// Keeps one sprite that is set up again for each quad to be written, so that filling a large layer
// does not create a sprite per tile.
void SGTMXLayer::prepareReusedTile(const SGRect& rect)
{
    if (!m_reusedTile)
    {
        auto* sprite = new SGSprite();
        sprite->initWithTexture(getTexture(), rect, false);
        m_reusedTile.reset(sprite);
        // The member holds its own reference, so the one from new is given up.
        sprite->release();
        sprite->setBatchNode(this);
        return;
    }
    // Detached while the rect changes, so the change does not write into the atlas.
    m_reusedTile->setBatchNode(nullptr);
    m_reusedTile->setTextureRect(rect, false, rect.size);
    m_reusedTile->setBatchNode(this);
}

void SGTMXLayer::setupTileSprite(SGSprite* sprite, const SGPoint& cell, uint32_t gid)
{
    const SGPoint position = positionAt(cell);
    sprite->setPosition(position);
    sprite->setVertexZ(static_cast<float>(vertexZForPos(cell)));
    sprite->setAnchorPoint(SGPoint(0, 0));
    sprite->setOpacity(m_opacity);
    // The reused sprite still carries the flips and rotation of the previous tile, so they are
    // cleared before the new flags are applied.
    sprite->setFlipX(false);
    sprite->setFlipY(false);
    sprite->setRotation(0.0f);
    const bool isHorizontal = (gid & kSGTMXTileHorizontalFlag) != 0;
    const bool isVertical = (gid & kSGTMXTileVerticalFlag) != 0;
    if ((gid & kSGTMXTileDiagonalFlag) == 0)
    {
        sprite->setFlipX(isHorizontal);
        sprite->setFlipY(isVertical);
        return;
    }
    // A diagonal flip is a rotation about the tile's centre, mirrored unless exactly one of
    // the other flags is set.
    sprite->setAnchorPoint(SGPoint(0.5f, 0.5f));
    const SGSize& size = sprite->getContentSize();
    // A quarter turn swaps the sides, so the centre is found with width and height exchanged: a 32
    // x 48 tile at (0, 0) is centred on (24, 16).
    sprite->setPosition(SGPoint(position.x + size.height / 2, position.y + size.width / 2));
    // Diagonal with horizontal alone is 90 degrees without a mirror, and with vertical alone 270
    // degrees without one. The diagonal flag by itself gives 270 degrees mirrored, all three flags
    // 90 degrees mirrored.
    sprite->setRotation(isHorizontal && !isVertical   ? 90.0f
                        : !isHorizontal && isVertical ? 270.0f
                        : isHorizontal                ? 90.0f
                                                      : 270.0f);
    sprite->setFlipX(isHorizontal == isVertical);
}

// Adds the quad at the end, so it may be used just while cells arrive in ascending order, as in
// buildTiles. The gid is already in m_tiles at that point.
void SGTMXLayer::appendTileForGID(uint32_t gid, const SGPoint& cell)
{
    prepareReusedTile(rectInPoints(gid));
    setupTileSprite(m_reusedTile.get(), cell, gid);
    const auto index = static_cast<unsigned int>(m_atlasIndexArray.size());
    // The quad count before and after shows whether the quad went in. Listing a cell without a
    // quad would make the indexes of the cells after it wrong.
    const unsigned int quadsBefore = getTextureAtlas()->getQuadCount();
    insertSpriteQuad(m_reusedTile.get(), index);
    if (getTextureAtlas()->getQuadCount() > quadsBefore)
    {
        m_atlasIndexArray.push_back(static_cast<unsigned int>(cellIndex(cell)));
    }
}

// Gives a quad to a cell that has none, at the place that keeps the cell list sorted.
void SGTMXLayer::insertTileForGID(uint32_t gid, const SGPoint& cell)
{
    const auto index = static_cast<unsigned int>(cellIndex(cell));
    prepareReusedTile(rectInPoints(gid));
    setupTileSprite(m_reusedTile.get(), cell, gid);
    const unsigned int atlasIndex = atlasIndexForNewZ(index);
    const unsigned int quadsBefore = getTextureAtlas()->getQuadCount();
    insertSpriteQuad(m_reusedTile.get(), atlasIndex);
    // Nothing was inserted, so the cell list, the sprites' indexes and the stored gid are left as
    // they were.
    if (getTextureAtlas()->getQuadCount() == quadsBefore)
    {
        return;
    }
    m_atlasIndexArray.insert(m_atlasIndexArray.begin() + atlasIndex, index);
    shiftSpriteAtlasIndexes(atlasIndex, 1);
    m_tiles[index] = gid;
}

// The cell already owns a quad, so the reused sprite is pointed at that index and writes over it.
// The cell list and the other sprites' indexes do not change.
void SGTMXLayer::updateTileForGID(uint32_t gid, const SGPoint& cell)
{
    const auto index = static_cast<unsigned int>(cellIndex(cell));
    prepareReusedTile(rectInPoints(gid));
    setupTileSprite(m_reusedTile.get(), cell, gid);
    m_reusedTile->setAtlasIndex(atlasIndexForExistantZ(index));
    m_reusedTile->setDirty(true);
    m_reusedTile->updateTransform();
    m_tiles[index] = gid;
}

// Gives the quad index of a listed cell: with quads for cells 2, 5 and 9, cell 5 gives 1. A cell
// that is not listed gets the place where it would stand, so cell 6 gives 2, and hasQuad has to
// confirm the match.
unsigned int SGTMXLayer::atlasIndexForExistantZ(unsigned int cell) const
{
    return static_cast<unsigned int>(
        std::lower_bound(m_atlasIndexArray.begin(), m_atlasIndexArray.end(), cell) -
        m_atlasIndexArray.begin());
}

bool SGTMXLayer::hasQuad(unsigned int cell) const
{
    const unsigned int atlasIndex = atlasIndexForExistantZ(cell);
    return atlasIndex < m_atlasIndexArray.size() && m_atlasIndexArray[atlasIndex] == cell;
}

// The new quad goes behind those of all lower cells: with quads for cells 2, 5 and 9, cell 6 is
// inserted at 2 and cell 9 moves on to 3.
unsigned int SGTMXLayer::atlasIndexForNewZ(unsigned int cell) const
{
    return static_cast<unsigned int>(
        std::upper_bound(m_atlasIndexArray.begin(), m_atlasIndexArray.end(), cell) -
        m_atlasIndexArray.begin());
}

// Called with 1 after an insertion and -1 after a removal, so that sprites made by tileAt keep
// pointing at their own quads.
void SGTMXLayer::shiftSpriteAtlasIndexes(unsigned int from, int delta)
{
    SGArray* children = getChildren();
    if (children == nullptr)
    {
        return;
    }
    for (SGObject* child : *children)
    {
        auto* sprite = static_cast<SGSprite*>(child);
        if (sprite->getAtlasIndex() >= from)
        {
            // The -1 becomes the largest unsigned value and the sum wraps round, so index 5 turns
            // into 4.
            sprite->setAtlasIndex(sprite->getAtlasIndex() + static_cast<unsigned int>(delta));
        }
    }
}

// Makes a sprite for a cell on first request and finds it again by its tag, the cell index, on
// later ones. The sprite takes over the quad the cell already has, which is why it is added
// without a new one. Empty cells, cells outside the layer and layers without a tileset give null.
SGSprite* SGTMXLayer::tileAt(const SGPoint& cell)
{
    const int index = cellIndex(cell);
    if (index < 0 || !m_tileset || (m_tiles[static_cast<size_t>(index)] & kSGFlippedMask) == 0)
    {
        return nullptr;
    }
    if (auto* existing = static_cast<SGSprite*>(getChildByTag(index)))
    {
        return existing;
    }
    // A cell left without a quad (past the tile cap) has nothing a sprite could stand for.
    if (!hasQuad(static_cast<unsigned int>(index)))
    {
        return nullptr;
    }
    auto* tile = new SGSprite();
    tile->initWithTexture(getTexture(), rectInPoints(m_tiles[static_cast<size_t>(index)]), false);
    tile->setBatchNode(this);
    tile->setPosition(positionAt(cell));
    tile->setVertexZ(static_cast<float>(vertexZForPos(cell)));
    tile->setAnchorPoint(SGPoint(0, 0));
    tile->setOpacity(m_opacity);
    const unsigned int atlasIndex = atlasIndexForExistantZ(static_cast<unsigned int>(index));
    addChildWithoutQuad(tile, static_cast<int>(atlasIndex), index);
    tile->release();
    return tile->getParent() == this ? tile : nullptr;
}

void SGTMXLayer::setTileGID(unsigned int gid, const SGPoint& cell)
{
    setTileGID(gid, cell, 0);
}

// An edit falls into one of four cases: gid 0 removes the tile, a cell without a quad gets one
// inserted, a cell with a sprite has that sprite changed, and otherwise the quad alone is
// rewritten. Setting the gid and flags a cell already has does nothing.
void SGTMXLayer::setTileGID(unsigned int gid, const SGPoint& cell, uint32_t flags)
{
    const int index = cellIndex(cell);
    if (index < 0)
    {
        return;
    }
    if (!m_tileset)
    {
        SGLogError("SGTMXLayer %s: setTileGID %u refused: the layer has no tileset",
                    m_layerName.c_str(), gid);
        return;
    }
    const uint32_t current = m_tiles[static_cast<size_t>(index)];
    if ((current & kSGFlippedMask) == gid && (current & kSGFlipedAll) == flags)
    {
        return;
    }
    const uint32_t gidWithFlags = gid | flags;
    if (gid == 0)
    {
        removeTileAt(cell);
    }
    else if (current == 0 || !hasQuad(static_cast<unsigned int>(index)))
    {
        insertTileForGID(gidWithFlags, cell);
    }
    else if (auto* sprite = static_cast<SGSprite*>(getChildByTag(index)))
    {
        const SGRect rect = rectInPoints(gid);
        sprite->setTextureRect(rect, false, rect.size);
        if (flags != 0)
        {
            setupTileSprite(sprite, cell, gidWithFlags);
        }
        m_tiles[static_cast<size_t>(index)] = gidWithFlags;
    }
    else
    {
        updateTileForGID(gidWithFlags, cell);
    }
}

void SGTMXLayer::removeTileAt(const SGPoint& cell)
{
    const int index = cellIndex(cell);
    if (index < 0 || (m_tiles[static_cast<size_t>(index)] & kSGFlippedMask) == 0)
    {
        return;
    }
    const unsigned int atlasIndex = atlasIndexForExistantZ(static_cast<unsigned int>(index));
    // With a sprite present, removeChild clears the gid, the list entry and the quad. Carrying on
    // here as well would take away the quad of the next cell.
    if (auto* sprite = static_cast<SGSprite*>(getChildByTag(index)))
    {
        removeChild(sprite, true);
        return;
    }
    m_tiles[static_cast<size_t>(index)] = 0;
    // Cells of a layer without tileset, or past the tile cap, hold a gid but no quad.
    if (!hasQuad(static_cast<unsigned int>(index)))
    {
        return;
    }
    // List entry, quad and sprite indexes have to change together. With quads for cells 2, 5 and
    // 9, removing cell 5 moves cell 9 from index 2 to 1.
    m_atlasIndexArray.erase(m_atlasIndexArray.begin() + atlasIndex);
    getTextureAtlas()->removeQuadAt(atlasIndex);
    shiftSpriteAtlasIndexes(atlasIndex, -1);
}

void SGTMXLayer::addChild(SGNode*, int, int)
{
    SGLogError("SGTMXLayer %s: addChild refused: tiles come from the layer's cells",
                m_layerName.c_str());
}

void SGTMXLayer::removeChild(SGNode* child, bool cleanup)
{
    auto* sprite = dynamic_cast<SGSprite*>(child);
    // Also covers a null child, as dynamic_cast turns null into null.
    if (sprite == nullptr || sprite->getParent() != this)
    {
        return;
    }
    // Tile sprites' atlas indexes are their cells' quads, not their places among the batch's
    // descendants, so the quad is dropped here rather than by the batch.
    const unsigned int atlasIndex = sprite->getAtlasIndex();
    // After releaseMap the list is empty, so the cell data is left alone and just the quad is
    // dropped.
    if (atlasIndex < m_atlasIndexArray.size())
    {
        m_tiles[m_atlasIndexArray[atlasIndex]] = 0;
        m_atlasIndexArray.erase(m_atlasIndexArray.begin() + atlasIndex);
    }
    if (atlasIndex < getTextureAtlas()->getQuadCount())
    {
        getTextureAtlas()->removeQuadAt(atlasIndex);
    }
    getDescendantSprites()->removeObject(sprite);
    // Removal may drop the last other reference, and the sprite is still used afterwards.
    Retained<SGSprite> held(sprite);
    SGNode::removeChild(sprite, cleanup);
    sprite->setBatchNode(nullptr);
    // Done once the sprite has left the children, so that its own index is not shifted.
    shiftSpriteAtlasIndexes(atlasIndex, -1);
}

void SGTMXLayer::sortAllChildren()
{
    // The batch's renumbering would deal out quads by the sprites' places among its
    // descendants, which for a layer are not its cells' quads.
    SGNode::sortAllChildren();
    setNeedsReorder(false);
}

// Gives up the cell data while the quads stay in the atlas and can still be drawn. From then on
// cellIndex returns -1, so tileGIDAt gives 0, tileAt gives null, and setTileGID and removeTileAt
// change nothing.
void SGTMXLayer::releaseMap()
{
    m_tiles.clear();
    m_tiles.shrink_to_fit();
    m_hasTiles = false;
    m_atlasIndexArray.clear();
    m_atlasIndexArray.shrink_to_fit();
}

// ----- Fields

SGString* SGTMXLayer::propertyNamed(const char* name) const
{
    return tmxProperty(m_properties.get(), name);
}

const char* SGTMXLayer::getLayerName() const
{
    return m_layerName.c_str();
}

void SGTMXLayer::setLayerName(const char* name)
{
    // A null name is stored as an empty one, since a std::string must not be assigned a null
    // pointer.
    m_layerName = name != nullptr ? name : "";
}

const SGSize& SGTMXLayer::getLayerSize() const
{
    return m_layerSize;
}

// Changes the size alone. setTiles takes the number of cells from it, so a new size has to be set
// before new tiles.
void SGTMXLayer::setLayerSize(const SGSize& size)
{
    m_layerSize = size;
}

const SGSize& SGTMXLayer::getMapTileSize() const
{
    return m_mapTileSize;
}

void SGTMXLayer::setMapTileSize(const SGSize& size)
{
    m_mapTileSize = size;
}

// Points into the layer's own array: the pointer must not be used after setTiles or releaseMap,
// and writing through it changes no quad.
uint32_t* SGTMXLayer::getTiles()
{
    return m_hasTiles ? m_tiles.data() : nullptr;
}

// Replaces the gids without touching the quads or the cell list. The array must hold one entry for
// each cell of the current layer size; null makes the cells empty, and an invalid layer size
// leaves everything as it was.
void SGTMXLayer::setTiles(const uint32_t* tiles)
{
    const uint64_t cells = tmxCellCount(m_layerSize);
    if (cells == kTMXInvalidCells)
    {
        return;
    }
    m_tiles.assign(cells, 0);
    if (tiles != nullptr)
    {
        std::copy(tiles, tiles + cells, m_tiles.begin());
    }
    m_hasTiles = true;
}

SGTMXTilesetInfo* SGTMXLayer::getTileSet() const
{
    return m_tileset.get();
}

void SGTMXLayer::setTileSet(SGTMXTilesetInfo* tileset)
{
    m_tileset.reset(tileset);
}

unsigned int SGTMXLayer::getLayerOrientation() const
{
    return m_layerOrientation;
}

// Affects tiles placed from now on, through positionAt and vertexZForPos; quads already in the
// atlas stay where they are.
void SGTMXLayer::setLayerOrientation(unsigned int orientation)
{
    m_layerOrientation = orientation;
}

SGDictionary* SGTMXLayer::getProperties() const
{
    return m_properties.get();
}

void SGTMXLayer::setProperties(SGDictionary* properties)
{
    m_properties.reset(properties);
}

} // namespace engine2d
