/*
 * Draws a tile map whose cells come from a TGA image, with one quad for each cell whose red value
 * is not zero. Initialisation loads the image, counts those cells to size the atlas, then walks
 * the map again to write the quads and record which quad belongs to which cell. Later edits go
 * through that record, so changing a tile rewrites one quad and leaves the others alone. Reading,
 * editing and rebuilding share the image and the record; after releaseMap they find nothing to
 * work on, while the quads stay in the atlas.
 */
#include "core/tilemap_parallax_nodes/SGTileMapAtlas.h"

#include "core/base/SGDictionary.h"
#include "core/base/SGInteger.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/renderer/RenderServices.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"

#include <string>

namespace engine2d
{
namespace
{

// The index is written and looked up with keys built here from whole cell numbers, so cell (3, 2)
// is "3,2" in both places.
std::string cellKey(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

SGTileMapAtlas::SGTileMapAtlas() = default;

SGTileMapAtlas::~SGTileMapAtlas()
{
    tgaDestroy(m_tgaInfo);
}

SGTileMapAtlas* SGTileMapAtlas::create(const char* tile, const char* mapFile, int tileWidth,
                                       int tileHeight)
{
    return createInitialised<SGTileMapAtlas>(
        [&](SGTileMapAtlas* atlas)
        { return atlas->initWithTileFile(tile, mapFile, tileWidth, tileHeight); });
}

bool SGTileMapAtlas::initWithTileFile(const char* tile, const char* mapFile, int tileWidth,
                                      int tileHeight)
{
    if (mapFile == nullptr || tileWidth <= 0 || tileHeight <= 0)
    {
        SGLogError("SGTileMapAtlas: needs a map file and a tile size, got %s and %d x %d",
                    mapFile != nullptr ? mapFile : "none", tileWidth, tileHeight);
        return false;
    }
    const std::string path = SGFileUtils::sharedFileUtils()->fullPathForFilename(mapFile);
    sgImageTGA* image = tgaLoad(path.c_str());
    if (image == nullptr || image->status != TGA_OK)
    {
        SGLogError("SGTileMapAtlas: map %s not read (status %d)", path.c_str(),
                    image != nullptr ? image->status : -1);
        tgaDestroy(image);
        return false;
    }
    // Cells are read as 3-byte units, which only images of 3 or 4 bytes a pixel hold.
    if (image->pixelDepth != 24 && image->pixelDepth != 32)
    {
        SGLogError("SGTileMapAtlas: map %s is %u bits deep; a tile map needs 24 or 32",
                    path.c_str(), image->pixelDepth);
        tgaDestroy(image);
        return false;
    }
    // The node owns the image from here on, so the failure return below leaves freeing it to the
    // destructor; the failure paths above must destroy it themselves.
    setTGAInfo(image);
    int items = 0;
    // This count must use the same red test as updateAtlasValues, since it sizes the atlas and
    // limits how many quads that method writes.
    for (int x = 0; x < image->width; ++x)
    {
        for (int y = 0; y < image->height; ++y)
        {
            if (image->imageData[(static_cast<size_t>(x) + static_cast<size_t>(y) * image->width) *
                                 3] != 0)
            {
                ++items;
            }
        }
    }
    m_itemsToRender = items;
    if (!SGAtlasNode::initWithTileFile(tile, static_cast<unsigned int>(tileWidth),
                                       static_cast<unsigned int>(tileHeight),
                                       static_cast<unsigned int>(items)))
    {
        return false;
    }
    // The dictionary has to exist before updateAtlasValues runs, because without it that method
    // returns at once and writes no quads.
    m_posToAtlasIndex.reset(SGDictionary::create());
    updateAtlasValues();
    setContentSize(SGSize(static_cast<float>(image->width * tileWidth),
                          static_cast<float>(image->height * tileHeight)));
    return true;
}

long SGTileMapAtlas::cellOffset(const SGPoint& position) const
{
    // The range tests are negated so that a NaN coordinate is refused too, before the conversion
    // to int.
    if (m_tgaInfo == nullptr || m_tgaInfo->imageData == nullptr ||
        !(position.x >= 0.0f && position.x < m_tgaInfo->width) ||
        !(position.y >= 0.0f && position.y < m_tgaInfo->height))
    {
        return -1;
    }
    // Fractions are dropped: in a map 10 cells wide, position (3.7, 2) is cell 3 + 2 × 10 = 23, at
    // byte offset 69.
    const auto index = static_cast<long>(static_cast<int>(position.x) +
                                         static_cast<int>(position.y) * m_tgaInfo->width);
    return index * 3;
}

sgColor3B SGTileMapAtlas::tileAt(const SGPoint& position)
{
    const long offset = cellOffset(position);
    if (offset < 0)
    {
        return sgColor3B{0, 0, 0};
    }
    const uint8_t* cell = m_tgaInfo->imageData + offset;
    return sgColor3B{cell[0], cell[1], cell[2]};
}

void SGTileMapAtlas::setTile(const sgColor3B& tile, const SGPoint& position)
{
    const long offset = cellOffset(position);
    if (offset < 0 || !m_posToAtlasIndex)
    {
        return;
    }
    uint8_t* cell = m_tgaInfo->imageData + offset;
    // Empty cells have no quad to change.
    if (cell[0] == 0)
    {
        return;
    }
    cell[0] = tile.r;
    cell[1] = tile.g;
    cell[2] = tile.b;
    auto* index = dynamic_cast<SGInteger*>(m_posToAtlasIndex->objectForKey(
        cellKey(static_cast<int>(position.x), static_cast<int>(position.y))));
    if (index != nullptr)
    {
        updateAtlasValueAt(position, tile, static_cast<unsigned int>(index->getValue()));
    }
}

void SGTileMapAtlas::releaseMap()
{
    setTGAInfo(nullptr);
    m_posToAtlasIndex.reset();
}

void SGTileMapAtlas::updateAtlasValues()
{
    if (m_tgaInfo == nullptr || m_tgaInfo->imageData == nullptr || !m_posToAtlasIndex)
    {
        return;
    }
    // Quads are numbered column by column, skipping empty cells: in a 2 × 2 map with only (0, 1)
    // and (1, 0) filled, (0, 1) gets quad 0 and (1, 0) gets quad 1.
    int index = 0;
    for (int x = 0; x < m_tgaInfo->width; ++x)
    {
        for (int y = 0; y < m_tgaInfo->height; ++y)
        {
            if (index >= m_itemsToRender)
            {
                return;
            }
            const SGPoint cell(static_cast<float>(x), static_cast<float>(y));
            const sgColor3B value = tileAt(cell);
            if (value.r == 0)
            {
                continue;
            }
            updateAtlasValueAt(cell, value, static_cast<unsigned int>(index));
            m_posToAtlasIndex->setObject(SGInteger::create(index), cellKey(x, y));
            ++index;
        }
    }
}

void SGTileMapAtlas::updateAtlasValueAt(const SGPoint& position, const sgColor3B& value,
                                        unsigned int index)
{
    SGTextureAtlas* atlas = getTextureAtlas();
    // The capacity test keeps the write below inside the quad array, and the zero test protects
    // the division by tiles per row.
    if (atlas == nullptr || m_itemsPerRow == 0 || index >= atlas->getQuadCapacity())
    {
        return;
    }
    // Red counts tiles left to right, then down the sheet: with 16 tiles a row, red 35 is column
    // 3, row 2. Green and blue do not affect the quad.
    const unsigned int column = value.r % m_itemsPerRow;
    const unsigned int row = value.r / m_itemsPerRow;
    const float scale = RenderServices::current()->getContentScaleFactor();
    const float itemWidthPx = static_cast<float>(m_itemWidth) * scale;
    const float itemHeightPx = static_cast<float>(m_itemHeight) * scale;
    const float textureWidth = static_cast<float>(atlas->getTexture()->getPixelsWide());
    const float textureHeight = static_cast<float>(atlas->getTexture()->getPixelsHigh());
    // Texture coordinates are fractions of the sheet: with 32-pixel tiles on a 512 × 512 texture,
    // column 3, row 2 spans 0.1875 to 0.25 across and 0.125 to 0.1875 down.
    const float left = static_cast<float>(column) * itemWidthPx / textureWidth;
    const float right = left + itemWidthPx / textureWidth;
    const float top = static_cast<float>(row) * itemHeightPx / textureHeight;
    const float bottom = top + itemHeightPx / textureHeight;

    const float w = static_cast<float>(m_itemWidth);
    const float h = static_cast<float>(m_itemHeight);
    const float x = position.x * w;
    const float y = position.y * h;
    const sgColor3B& color = getDisplayedColor();
    const sgColor4B vertexColor = {color.r, color.g, color.b, getDisplayedOpacity()};
    // Taking the quad array marks the quads changed.
    sgQuad& quad = atlas->getQuadArray()[index];
    quad.bl = {{x, y, 0.0f}, vertexColor, {left, bottom}};
    quad.br = {{x + w, y, 0.0f}, vertexColor, {right, bottom}};
    quad.tl = {{x, y + h, 0.0f}, vertexColor, {left, top}};
    quad.tr = {{x + w, y + h, 0.0f}, vertexColor, {right, top}};
    // The quad count grows only when the index lies past the quads in use, so rewriting an
    // existing quad leaves it unchanged.
    if (index + 1 > atlas->getQuadCount())
    {
        atlas->addToTotalQuads(index + 1 - atlas->getQuadCount());
    }
}

sgImageTGA* SGTileMapAtlas::getTGAInfo()
{
    return m_tgaInfo;
}

void SGTileMapAtlas::setTGAInfo(sgImageTGA* info)
{
    // Handing in the image already held must not free it, or the pointer stored below would
    // dangle. Quads and index are not rebuilt here.
    if (info != m_tgaInfo)
    {
        tgaDestroy(m_tgaInfo);
    }
    m_tgaInfo = info;
}

} // namespace engine2d
