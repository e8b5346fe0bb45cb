/*
 * Shows a byte string as one row of equal cells, a textured quad for each byte, cut from a
 * character-map image. The initialisers narrow down to the one taking a texture: the property-list
 * form finds the image path and cell size, the image form loads the texture, and the last sets up
 * the atlas and hands the text to setString. From then on setString makes room in the atlas,
 * stores the text and has updateAtlasValues write the quads. Cell sizes are in points; the content
 * scale turns them into pixels when the image is sampled.
 */
#include "core/label_nodes/SGLabelAtlas.h"

#include "core/base/SGDictionary.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/label_nodes/char_map_description.h"
#include "core/label_nodes/content_scale.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/sprite_nodes/image_file_texture.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"

namespace engine2d
{

SGLabelAtlas::SGLabelAtlas() = default;

SGLabelAtlas::~SGLabelAtlas() = default;

SGLabelAtlas* SGLabelAtlas::create(const char* string, const char* charMapFile,
                                   unsigned int itemWidth, unsigned int itemHeight,
                                   unsigned int startCharMap)
{
    return createInitialised<SGLabelAtlas>(
        [&](SGLabelAtlas* label) {
            return label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap);
        });
}

SGLabelAtlas* SGLabelAtlas::create(const char* string, const char* fntFile)
{
    return createInitialised<SGLabelAtlas>([&](SGLabelAtlas* label)
                                           { return label->initWithString(string, fntFile); });
}

bool SGLabelAtlas::initWithString(const char* string, const char* charMapFile,
                                  unsigned int itemWidth, unsigned int itemHeight,
                                  unsigned int startCharMap)
{
    SGTexture2D* texture = imageFileTexture(charMapFile, "label atlas");
    if (texture == nullptr)
    {
        return false;
    }
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool SGLabelAtlas::initWithString(const char* string, SGTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    // Null becomes an empty text so that its length can be taken; that length in bytes is the
    // atlas's first capacity, one quad a byte.
    const char* text = string != nullptr ? string : "";
    if (!initWithTexture(texture, itemWidth, itemHeight,
                         static_cast<unsigned int>(std::char_traits<char>::length(text))))
    {
        return false;
    }
    // The first character must be known before setString, which turns bytes into cells with it.
    // The atlas must exist by then too, or setString returns without storing the text.
    m_mapStartChar = startCharMap;
    setString(text);
    return true;
}

bool SGLabelAtlas::initWithString(const char* string, const char* fntFile)
{
    if (fntFile == nullptr)
    {
        return false;
    }
    const std::string path = SGFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    const size_t slash = path.find_last_of('/');
    const std::string folder = (slash == std::string::npos ? path : path.substr(0, slash)) + "/";
    SGDictionary* dict = SGDictionary::createWithContentsOfFile(path);
    if (dict == nullptr)
    {
        // The property-list reader logged the file and the cause.
        return false;
    }
    CharMapDescription description;
    if (!readCharMapDescription(*dict, fntFile, folder, directorContentScaleFactor(), description))
    {
        return false;
    }
    return initWithString(string, description.texturePath.c_str(), description.itemWidth,
                          description.itemHeight, description.firstChar);
}

// Rewrites quads 0 to n - 1 from m_string. The atlas must already have room for n quads, which
// setString arranges before calling. A zero m_itemsPerRow ends the call, as the cell arithmetic
// divides by it.
void SGLabelAtlas::updateAtlasValues()
{
    SGTextureAtlas* atlas = getTextureAtlas();
    if (atlas == nullptr || m_itemsPerRow == 0)
    {
        return;
    }
    const auto n = static_cast<unsigned int>(m_string.size());
    SGTexture2D* texture = atlas->getTexture();
    const float textureWidth = static_cast<float>(texture->getPixelsWide());
    const float textureHeight = static_cast<float>(texture->getPixelsHigh());
    const float scale = m_ignoreContentScaleFactor ? 1.0f : directorContentScaleFactor();
    const float cellWidthPx = static_cast<float>(m_itemWidth) * scale;
    const float cellHeightPx = static_cast<float>(m_itemHeight) * scale;
    sgQuad* quads = atlas->getQuadArray();
    if (n == 0)
    {
        return;
    }
    const sgColor3B& color = getDisplayedColor();
    const sgColor4B vertexColor = {color.r, color.g, color.b, getDisplayedOpacity()};
    for (unsigned int i = 0; i < n; ++i)
    {
        // Bytes below the first character wrap around to the end of the map.
        const auto cell =
            static_cast<uint8_t>(static_cast<unsigned char>(m_string[i]) - m_mapStartChar);
        // With m_mapStartChar 48 and 4 cells a row, byte 53 gives cell 5: row 1, column 1. At 16
        // pixels a cell in a texture 64 wide, u runs from 0.25 to 0.5.
        const unsigned int row = cell / m_itemsPerRow;
        const unsigned int col = cell % m_itemsPerRow;
        const float left = cellWidthPx * static_cast<float>(col) / textureWidth;
        const float right = left + cellWidthPx / textureWidth;
        const float top = cellHeightPx * static_cast<float>(row) / textureHeight;
        const float bottom = top + cellHeightPx / textureHeight;
        // Positions stay in points with y going up, while texture coordinates run down from the
        // image's top, so the top corners pair y1 with the smaller v.
        const auto x0 = static_cast<float>(i * m_itemWidth);
        const auto x1 = static_cast<float>((i + 1) * m_itemWidth);
        const auto y1 = static_cast<float>(m_itemHeight);
        sgQuad& quad = quads[i];
        quad.tl = {{x0, y1, 0.0f}, vertexColor, {left, top}};
        quad.bl = {{x0, 0.0f, 0.0f}, vertexColor, {left, bottom}};
        quad.tr = {{x1, y1, 0.0f}, vertexColor, {right, top}};
        quad.br = {{x1, 0.0f, 0.0f}, vertexColor, {right, bottom}};
    }
    // The count grows here but is not lowered for a shorter text; setString records the shorter
    // length in m_quadsToDraw.
    if (n > atlas->getQuadCount())
    {
        atlas->addToTotalQuads(n - atlas->getQuadCount());
    }
}

void SGLabelAtlas::setString(const char* text)
{
    const std::string value = text != nullptr ? text : "";
    SGTextureAtlas* atlas = getTextureAtlas();
    if (atlas == nullptr)
    {
        return;
    }
    const auto n = static_cast<unsigned int>(value.size());
    // Capacity is settled before m_string changes, so a refused text leaves the old text, quads
    // and size as they were. Going from 3 quads to 5 asks for room; going to 2 does not.
    if (n > atlas->getQuadCount() && !atlas->changeCapacity(n))
    {
        SGLogError("label atlas: a text of %u characters does not fit an atlas", n);
        return;
    }
    m_string = value;
    updateAtlasValues();
    setContentSize(SGSize(static_cast<float>(n * m_itemWidth), static_cast<float>(m_itemHeight)));
    m_quadsToDraw = n;
}

const char* SGLabelAtlas::getString()
{
    return m_string.c_str();
}

} // namespace engine2d
