/*
 * Prepares a texture atlas, the cell counts and a colour shader, then draws the atlas's first
 * quads with one blend function and one colour. Whether the texture's alpha is premultiplied
 * decides the blend function and whether opacity is multiplied into the colour. The colour as set
 * is therefore kept beside the scaled one that the base node stores, and changes of opacity
 * compute the second from the first. One of the init methods must succeed before draw shows
 * anything.
 */
#include "core/label_nodes/SGAtlasNode.h"

#include "core/director/SGDirector.h"
#include "core/director/draw_call_count.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/sprite_nodes/image_file_texture.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"

#include <GLES2/gl2.h>

namespace engine2d
{

SGAtlasNode::SGAtlasNode() = default;

SGAtlasNode::~SGAtlasNode() = default;

SGAtlasNode* SGAtlasNode::create(const char* tileFile, unsigned int tileWidth,
                                 unsigned int tileHeight, unsigned int itemsToRender)
{
    return createInitialised<SGAtlasNode>(
        [&](SGAtlasNode* node)
        { return node->initWithTileFile(tileFile, tileWidth, tileHeight, itemsToRender); });
}

bool SGAtlasNode::initWithTileFile(const char* tileFile, unsigned int tileWidth,
                                   unsigned int tileHeight, unsigned int itemsToRender)
{
    SGTexture2D* texture = imageFileTexture(tileFile, "atlas node");
    if (texture == nullptr)
    {
        return false;
    }
    return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

// The node's own fields are written after the checks and the atlas creation have passed, so a
// failed call leaves them as they were.
bool SGAtlasNode::initWithTexture(SGTexture2D* texture, unsigned int tileWidth,
                                  unsigned int tileHeight, unsigned int itemsToRender)
{
    if (texture == nullptr || tileWidth == 0 || tileHeight == 0)
    {
        SGLogError("atlas node: needs a texture and a cell size, got %p and %u x %u",
                    static_cast<void*>(texture), tileWidth, tileHeight);
        return false;
    }
    // A texture smaller than one cell leaves no cell to address.
    const SGSize size =
        m_ignoreContentScaleFactor ? texture->getContentSizeInPixels() : texture->getContentSize();
    // The casts drop the fraction, so a partial cell at the edge is not counted: a width of 100
    // with cells of 32 gives 3.125, hence 3 per row.
    const auto perColumn = static_cast<unsigned int>(size.height / static_cast<float>(tileHeight));
    const auto perRow = static_cast<unsigned int>(size.width / static_cast<float>(tileWidth));
    if (perRow == 0 || perColumn == 0)
    {
        SGLogError("atlas node: cells of %u x %u do not fit a texture of %g x %g", tileWidth,
                    tileHeight, size.width, size.height);
        return false;
    }
    auto atlas = Retained<SGTextureAtlas>::adopt(new SGTextureAtlas());
    if (!atlas->initWithTexture(texture, itemsToRender))
    {
        return false;
    }
    m_itemWidth = tileWidth;
    m_itemHeight = tileHeight;
    m_colorUnmodified = kSGColorWhite;
    m_isOpacityModifyRGB = true;
    // The setting for premultiplied textures has to come first: updateBlendFromTexture replaces it
    // for straight alpha and otherwise leaves it alone.
    m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_textureAtlas = atlas;
    updateBlendFromTexture(texture);
    m_itemsPerColumn = perColumn;
    m_itemsPerRow = perRow;
    m_quadsToDraw = itemsToRender;
    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTexture_uColor));
    SGGLProgram* program = getShaderProgram();
    // Looked up once here and reused by each draw; -1 is the location OpenGL ignores.
    m_uniformColor = program != nullptr ? program->getUniformLocation(kSGUniformColor) : -1;
    return true;
}

// With straight alpha the blend function multiplies the colour by alpha, so opacity must not be
// multiplied into the colour as well. A null texture counts as straight.
void SGAtlasNode::updateBlendFromTexture(SGTexture2D* texture)
{
    const bool isPremultiplied = texture != nullptr && texture->hasPremultipliedAlpha();
    if (!isPremultiplied)
    {
        m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
    m_isOpacityModifyRGB = isPremultiplied;
}

void SGAtlasNode::draw()
{
    SGGLProgram* program = getShaderProgram();
    if (!m_textureAtlas || program == nullptr)
    {
        return;
    }
    glStateEnableCapabilities(getGLStateFlags());
    // Uniforms are written to the program in use, so it is made current before any of them is set.
    program->makeCurrent();
    program->applyBuiltinUniforms();
    glStateBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    const sgColor3B& color = getDisplayedColor();
    // Bytes become the 0..1 range the shader works in: an opacity of 128 gives about 0.502.
    program->setUniformFloat4(m_uniformColor, color.r / 255.0f, color.g / 255.0f,
                              color.b / 255.0f, getDisplayedOpacity() / 255.0f);
    m_textureAtlas->drawQuadRange(m_quadsToDraw, 0);
    ++drawCallCount;
}

// Remembers the colour as given and passes the base node the one to show. When opacity modifies
// the colour, each channel is scaled and rounded down: 200 at opacity 128 becomes 25600 / 255,
// stored as 100.
void SGAtlasNode::setColor(const sgColor3B& color)
{
    m_colorUnmodified = color;
    sgColor3B shown = color;
    if (m_isOpacityModifyRGB)
    {
        const unsigned int opacity = getDisplayedOpacity();
        shown.r = static_cast<uint8_t>(color.r * opacity / 255);
        shown.g = static_cast<uint8_t>(color.g * opacity / 255);
        shown.b = static_cast<uint8_t>(color.b * opacity / 255);
    }
    SGNode::setColor(shown);
}

// Returns the colour the caller set, not the scaled one, so reading and setting it again does not
// darken it.
const sgColor3B& SGAtlasNode::getColor() const
{
    return m_isOpacityModifyRGB ? m_colorUnmodified : SGNode::getColor();
}

void SGAtlasNode::setOpacity(uint8_t opacity)
{
    // The opacity is stored first because setColor reads it back to scale the colour.
    SGNode::setOpacity(opacity);
    if (m_isOpacityModifyRGB)
    {
        setColor(m_colorUnmodified);
    }
}

void SGAtlasNode::setOpacityModifyRGB(bool modify)
{
    // Read before the flag changes, since getColor chooses its source by that flag. Setting it
    // again afterwards recomputes the shown colour under the new rule.
    const sgColor3B color = getColor();
    m_isOpacityModifyRGB = modify;
    setColor(color);
}

bool SGAtlasNode::isOpacityModifyRGB() const
{
    return m_isOpacityModifyRGB;
}

SGTextureAtlas* SGAtlasNode::getTextureAtlas() const
{
    return m_textureAtlas.get();
}

void SGAtlasNode::setTextureAtlas(SGTextureAtlas* atlas)
{
    m_textureAtlas.reset(atlas);
}

sgBlendFunc SGAtlasNode::getBlendFunc()
{
    return m_blendFunc;
}

void SGAtlasNode::setBlendFunc(sgBlendFunc blendFunc)
{
    m_blendFunc = blendFunc;
}

unsigned int SGAtlasNode::getQuadsToDraw() const
{
    return m_quadsToDraw;
}

void SGAtlasNode::setQuadsToDraw(unsigned int quadsToDraw)
{
    m_quadsToDraw = quadsToDraw;
}

// Nothing in this class calls it, not even initialisation, so a subclass decides when its quads
// are filled.
void SGAtlasNode::updateAtlasValues()
{
}

SGTexture2D* SGAtlasNode::getTexture()
{
    return m_textureAtlas ? m_textureAtlas->getTexture() : nullptr;
}

void SGAtlasNode::setTexture(SGTexture2D* texture)
{
    if (!m_textureAtlas)
    {
        return;
    }
    m_textureAtlas->setTexture(texture);
    updateBlendFromTexture(texture);
}

// The flag is read in initWithTexture to choose between pixel size and content size; a later
// change does not recount the cells.
void SGAtlasNode::setIgnoresContentScale(bool ignoresContentScale)
{
    m_ignoreContentScaleFactor = ignoresContentScale;
}

bool SGAtlasNode::isIgnoresContentScale() const
{
    return m_ignoreContentScaleFactor;
}

} // namespace engine2d
