/*
 * Shows a text as a picture made by drawTextPicture, on one textured quad. Setters store a value
 * and, where needed, call renderTextTexture, which draws the text's ink and places it on a shared
 * page, or in a texture of its own when no page takes it. showPicture then maps the picture's
 * pixels to the label's box in points, so the box keeps its size though the quad may cover just
 * the ink. draw uploads waiting pictures and leaves out the clear border where pixels line up.
 * getTexture swaps the ink for a picture of the whole box.
 */
#include "core/label_nodes/SGLabelTTF.h"

#include "core/base/Retained.h"
#include "core/label_nodes/content_scale.h"
#include "core/layers/create_initialised.h"
#include "core/math/Mat4.h"
#include "core/math/matrix_stacks.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/text/text_picture.h"
#include "core/textures/SGTexture2D.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

namespace engine2d
{

namespace
{

// The window pixel a point of the current model-view space lands on.
SGPoint windowPixelOf(const Mat4& modelViewProjection, const GLint viewport[4],
                      const sgVertex3F& point)
{
    // The matrix is stored by columns, with the translation in m[12] and m[13]; depth is not
    // needed, so its row is left out. After the division by w, -1 to 1 spans the viewport: 0 in
    // one 800 wide starting at 0 gives pixel 400.
    const float* m = modelViewProjection.m;
    const float x = m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12];
    const float y = m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13];
    const float w = m[3] * point.x + m[7] * point.y + m[11] * point.z + m[15];
    return SGPoint(
        (x / w + 1.0f) * 0.5f * static_cast<float>(viewport[2]) + static_cast<float>(viewport[0]),
        (y / w + 1.0f) * 0.5f * static_cast<float>(viewport[3]) + static_cast<float>(viewport[1]));
}

// Matrix arithmetic leaves small rounding errors, so 12.0004 counts as whole and 12.01 does not.
bool isWhole(float value)
{
    return std::fabs(value - std::round(value)) < 1.0e-3f;
}

// Whether the quad, drawn now, covers whole window pixels along the axes, one for each of the
// texture's pixels: every pixel centre then samples a texel's centre.
bool landsOnWholePixels(const sgQuad& quad, const SGSize& texturePixels)
{
    // Reads the current matrices and viewport, so the answer holds just for a quad drawn right
    // after with the same transform.
    const Mat4 modelViewProjection = matrixStackModelViewProjection();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const SGPoint topLeft = windowPixelOf(modelViewProjection, viewport, quad.tl.vertices);
    const SGPoint bottomLeft = windowPixelOf(modelViewProjection, viewport, quad.bl.vertices);
    const SGPoint topRight = windowPixelOf(modelViewProjection, viewport, quad.tr.vertices);
    const SGPoint bottomRight = windowPixelOf(modelViewProjection, viewport, quad.br.vertices);
    // Two opposite corners must be whole; the alignment tests carry that over to the other two and
    // rule out skew and quarter turns. The last two tests rule out scaling. A 100 by 20 texture
    // drawn from (10, 40) to (110, 20) passes; moved by half a pixel it fails.
    return isWhole(topLeft.x) && isWhole(topLeft.y) && isWhole(bottomRight.x) &&
           isWhole(bottomRight.y) && std::fabs(topLeft.x - bottomLeft.x) < 1.0e-3f &&
           std::fabs(topRight.x - bottomRight.x) < 1.0e-3f &&
           std::fabs(topLeft.y - topRight.y) < 1.0e-3f &&
           std::fabs(bottomLeft.y - bottomRight.y) < 1.0e-3f &&
           std::fabs(std::fabs(topRight.x - topLeft.x) - texturePixels.width) < 1.0e-3f &&
           std::fabs(std::fabs(topLeft.y - bottomLeft.y) - texturePixels.height) < 1.0e-3f;
}

sgVertex3F lerp(const sgVertex3F& from, const sgVertex3F& to, float t)
{
    return sgVertex3F{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                      from.z + (to.z - from.z) * t};
}

sgTex2F lerp(const sgTex2F& from, const sgTex2F& to, float t)
{
    return sgTex2F{from.u + (to.u - from.u) * t, from.v + (to.v - from.v) * t};
}

// The quad's point at s across from its left side and t down from its top, position and
// texture coordinates alike; the colour of the corner given.
sgQuadVertex quadPoint(const sgQuad& quad, float s, float t, const sgColor4B& colour)
{
    // Blends along the top and bottom edges by s, then between the two results by t. Positions and
    // texture coordinates share the fractions, so the part that remains keeps its texels in place.
    sgQuadVertex point;
    point.vertices = lerp(lerp(quad.tl.vertices, quad.tr.vertices, s),
                          lerp(quad.bl.vertices, quad.br.vertices, s), t);
    point.texCoords = lerp(lerp(quad.tl.texCoords, quad.tr.texCoords, s),
                           lerp(quad.bl.texCoords, quad.br.texCoords, s), t);
    point.colors = colour;
    return point;
}

// The quad with those fractions of its width and height taken off each side.
sgQuad insetQuad(const sgQuad& quad, float left, float top, float right, float bottom)
{
    // A border of 1 pixel on a picture 50 wide is the fraction 0.02; a side given 0 stays where it
    // is.
    sgQuad inset;
    inset.tl = quadPoint(quad, left, top, quad.tl.colors);
    inset.tr = quadPoint(quad, 1.0f - right, top, quad.tr.colors);
    inset.bl = quadPoint(quad, left, 1.0f - bottom, quad.bl.colors);
    inset.br = quadPoint(quad, 1.0f - right, 1.0f - bottom, quad.br.colors);
    return inset;
}

} // namespace

SGLabelTTF::SGLabelTTF() = default;

SGLabelTTF::~SGLabelTTF()
{
    // The cell is space on a shared page, so the label hands it back when it goes.
    TextPictureAtlas::shared().release(m_pictureCell);
}

SGLabelTTF* SGLabelTTF::create()
{
    return createInitialised<SGLabelTTF>([](SGLabelTTF* label) { return label->init(); });
}

// Centres the text, unlike the initWithString overload with the same arguments, which aligns it
// left.
SGLabelTTF* SGLabelTTF::create(const char* text, const char* fontName, float fontSize)
{
    return create(text, fontName, fontSize, SGSize(), kSGTextAlignmentCenter,
                  kSGVerticalTextAlignmentTop);
}

SGLabelTTF* SGLabelTTF::create(const char* text, const char* fontName, float fontSize,
                               const SGSize& dimensions, SGTextAlignment hAlignment)
{
    return create(text, fontName, fontSize, dimensions, hAlignment, kSGVerticalTextAlignmentTop);
}

SGLabelTTF* SGLabelTTF::create(const char* text, const char* fontName, float fontSize,
                               const SGSize& dimensions, SGTextAlignment hAlignment,
                               SGVerticalTextAlignment vAlignment)
{
    return createInitialised<SGLabelTTF>(
        [&](SGLabelTTF* label) {
            return label->initWithString(text, fontName, fontSize, dimensions, hAlignment,
                                         vAlignment);
        });
}

SGLabelTTF* SGLabelTTF::createWithFontDefinition(const char* text,
                                                 const sgFontDefinition& definition)
{
    return createInitialised<SGLabelTTF>(
        [&](SGLabelTTF* label)
        { return label->initWithStringAndTextDefinition(text, definition); });
}

bool SGLabelTTF::init()
{
    return initWithString("", "Helvetica", 12.0f, SGSize(), kSGTextAlignmentLeft,
                          kSGVerticalTextAlignmentTop);
}

bool SGLabelTTF::initWithString(const char* text, const char* fontName, float fontSize)
{
    return initWithString(text, fontName, fontSize, SGSize(), kSGTextAlignmentLeft,
                          kSGVerticalTextAlignmentTop);
}

bool SGLabelTTF::initWithString(const char* text, const char* fontName, float fontSize,
                                const SGSize& dimensions, SGTextAlignment hAlignment)
{
    return initWithString(text, fontName, fontSize, dimensions, hAlignment,
                          kSGVerticalTextAlignmentTop);
}

bool SGLabelTTF::initWithString(const char* text, const char* fontName, float fontSize,
                                const SGSize& dimensions, SGTextAlignment hAlignment,
                                SGVerticalTextAlignment vAlignment)
{
    if (!SGSprite::init())
    {
        return false;
    }
    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    // Stored directly and ahead of setString: the setters could render one by one, while setString
    // renders once with the finished settings.
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_fontSize = fontSize;
    m_fontName = fontName != nullptr ? fontName : "";
    setString(text);
    return true;
}

bool SGLabelTTF::initWithStringAndTextDefinition(const char* text,
                                                 const sgFontDefinition& definition)
{
    if (!SGSprite::init())
    {
        return false;
    }
    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    applyTextDefinition(definition, false);
    setString(text);
    return true;
}

// Rendering is costly, so an unchanged text is dropped. A change to the empty text does go
// through, so the old picture is replaced.
void SGLabelTTF::setString(const char* text)
{
    const char* value = text != nullptr ? text : "";
    if (m_string == value)
    {
        return;
    }
    m_string = value;
    renderTextTexture();
}

const char* SGLabelTTF::getString()
{
    return m_string.c_str();
}

// Serves the property setters: an empty label has nothing to redraw, and the stored value is
// picked up when a text is set.
void SGLabelTTF::renderIfShowingText()
{
    if (!m_string.empty())
    {
        renderTextTexture();
    }
}

SGTextAlignment SGLabelTTF::getHorizontalAlignment() const
{
    return m_hAlignment;
}

void SGLabelTTF::setHorizontalAlignment(SGTextAlignment alignment)
{
    if (alignment != m_hAlignment)
    {
        m_hAlignment = alignment;
        renderIfShowingText();
    }
}

SGVerticalTextAlignment SGLabelTTF::getVerticalAlignment() const
{
    return m_vAlignment;
}

void SGLabelTTF::setVerticalAlignment(SGVerticalTextAlignment alignment)
{
    if (alignment != m_vAlignment)
    {
        m_vAlignment = alignment;
        renderIfShowingText();
    }
}

const SGSize& SGLabelTTF::getDimensions() const
{
    return m_dimensions;
}

void SGLabelTTF::setDimensions(const SGSize& dimensions)
{
    if (!dimensions.equals(m_dimensions))
    {
        m_dimensions = dimensions;
        renderIfShowingText();
    }
}

float SGLabelTTF::getFontSize() const
{
    return m_fontSize;
}

// Compares the size as given, though makeTextDefinition cuts it to a whole number: at scale 1 a
// change from 12 to 12.5 renders again with the same size 12.
void SGLabelTTF::setFontSize(float fontSize)
{
    if (fontSize != m_fontSize)
    {
        m_fontSize = fontSize;
        renderIfShowingText();
    }
}

const char* SGLabelTTF::getFontName() const
{
    return m_fontName.c_str();
}

void SGLabelTTF::setFontName(const char* fontName)
{
    const char* value = fontName != nullptr ? fontName : "";
    if (m_fontName != value)
    {
        m_fontName = value;
        renderIfShowingText();
    }
}

// Switching the shadow on counts as a change even when offset, opacity and blur are the stored
// ones. With mustUpdateTexture false the values wait for the next render, so several settings can
// share one; true renders even for an empty text, unlike the property setters.
void SGLabelTTF::enableShadow(const SGSize& shadowOffset, float shadowOpacity, float shadowBlur,
                              bool mustUpdateTexture)
{
    bool isChanged = !m_shadowEnabled;
    m_shadowEnabled = true;
    if (!shadowOffset.equals(m_shadowOffset))
    {
        m_shadowOffset = shadowOffset;
        isChanged = true;
    }
    if (shadowOpacity != m_shadowOpacity)
    {
        m_shadowOpacity = shadowOpacity;
        isChanged = true;
    }
    if (shadowBlur != m_shadowBlur)
    {
        m_shadowBlur = shadowBlur;
        isChanged = true;
    }
    if (isChanged && mustUpdateTexture)
    {
        renderTextTexture();
    }
}

void SGLabelTTF::disableShadow(bool mustUpdateTexture)
{
    if (m_shadowEnabled)
    {
        m_shadowEnabled = false;
        if (mustUpdateTexture)
        {
            renderTextTexture();
        }
    }
}

// Works as enableShadow does: the switch and the stored values together decide whether anything
// changed.
void SGLabelTTF::enableStroke(const sgColor3B& strokeColor, float strokeSize,
                              bool mustUpdateTexture)
{
    bool isChanged = !m_strokeEnabled;
    m_strokeEnabled = true;
    if (strokeColor != m_strokeColor)
    {
        m_strokeColor = strokeColor;
        isChanged = true;
    }
    if (strokeSize != m_strokeSize)
    {
        m_strokeSize = strokeSize;
        isChanged = true;
    }
    if (isChanged && mustUpdateTexture)
    {
        renderTextTexture();
    }
}

void SGLabelTTF::disableStroke(bool mustUpdateTexture)
{
    if (m_strokeEnabled)
    {
        m_strokeEnabled = false;
        if (mustUpdateTexture)
        {
            renderTextTexture();
        }
    }
}

void SGLabelTTF::setFontFillColor(const sgColor3B& tintColor, bool mustUpdateTexture)
{
    if (tintColor != m_textFillColor)
    {
        m_textFillColor = tintColor;
        if (mustUpdateTexture)
        {
            renderTextTexture();
        }
    }
}

// Renders without comparing, even when the definition equals the settings in force; null leaves
// the label as it is.
void SGLabelTTF::setTextDefinition(const sgFontDefinition* definition)
{
    if (definition != nullptr)
    {
        applyTextDefinition(*definition, true);
    }
}

// Given in the units the setters take, without the content scale. The size is a whole number here:
// 12.5 set comes back as 12.
sgFontDefinition SGLabelTTF::getTextDefinition() const
{
    return makeTextDefinition(false);
}

unsigned int SGLabelTTF::getRenderCount() const
{
    return m_renderCount;
}

// Gives callers the text's whole box rather than a shared page. While the label shows its ink
// alone, the text is drawn again from m_shownDefinition, the settings of the last render, so
// values stored since without rendering do not slip in. Clearing the flag keeps later calls from
// redrawing until the next render.
SGTexture2D* SGLabelTTF::getTexture()
{
    if (m_isShowingInkOnly)
    {
        // Drawn again rather than kept: labels show their ink alone, mostly from the shared
        // pages, and hold no pixels of their own.
        DecodedImage picture;
        TextPictureMargins margins;
        const bool isDrawn =
            drawTextPicture(m_string.c_str(), m_shownDefinition, picture, &margins);
        TextPictureAtlas::shared().release(m_pictureCell);
        showOwnPicture(isDrawn ? &picture : nullptr, margins);
        m_isShowingInkOnly = false;
    }
    return SGSprite::getTexture();
}

// Tries the shared pages first, then a texture of its own. Every path returns true: a drawing that
// fails shows an empty texture instead.
bool SGLabelTTF::renderTextTexture()
{
    ++m_renderCount;
    // In pixels, and kept so that getTexture can later repeat this drawing for the whole box.
    m_shownDefinition = makeTextDefinition(true);
    DecodedImage picture;
    TextPictureMargins margins;
    TextPictureAtlas& atlas = TextPictureAtlas::shared();
    // On the shared pages only the ink is drawn and shown: the rows and columns of the box it
    // leaves clear cost neither drawing nor filling the screen.
    if (atlas.canPlace() && drawTextPicture(m_string.c_str(), m_shownDefinition, picture,
                                            &margins, TextPictureExtent::kInk))
    {
        m_isShowingInkOnly = true;
        // Drawing succeeded but left no ink: no cell is needed, yet the margins are passed on, as
        // the size of the box comes from them alone.
        if (picture.width == 0)
        {
            atlas.release(m_pictureCell);
            showOwnPicture(&picture, margins);
            return true;
        }
        if (atlas.place(m_pictureCell, picture.pixels.get(), picture.width, picture.height,
                        margins))
        {
            setTexture(m_pictureCell.page);
            showBorderedPicture(m_pictureCell.x, m_pictureCell.y, m_pictureCell.pictureWidth,
                                m_pictureCell.pictureHeight, margins);
            return true;
        }
        // No page holds the picture: the ink drawn already shows from a texture of its own,
        // bordered as in a cell, so it looks the same.
        showOwnBorderedPicture(picture, margins);
        return true;
    }
    // A texture of its own holds the whole box, as getTexture gives it.
    m_isShowingInkOnly = false;
    // Reached when the pages cannot be used or drawing the ink failed; a cell from an earlier
    // render is given back, as the label stops showing it.
    atlas.release(m_pictureCell);
    const bool isDrawn = drawTextPicture(m_string.c_str(), m_shownDefinition, picture, &margins);
    showOwnPicture(isDrawn ? &picture : nullptr, margins);
    return true;
}

// Margins say how far the picture reaches past its box; a negative one means it stops short of
// that side. Just there the border pixel is taken in and the margin moves by 1 with it, so the box
// stays the same: width 20 with margins -3 and 0 gives a box of 23, and so does width 21 with -2
// and 0.
void SGLabelTTF::showBorderedPicture(int x, int y, int width, int height,
                                     const TextPictureMargins& margins)
{
    // The border is clear where the picture stops inside its box: taken in there, it makes
    // filtering at a part-pixel position blend the ink's edge with clear pixels, as a texture
    // of the whole box does.
    const int left = margins.left < 0 ? 1 : 0;
    const int top = margins.top < 0 ? 1 : 0;
    const int right = margins.right < 0 ? 1 : 0;
    const int bottom = margins.bottom < 0 ? 1 : 0;
    // Kept for draw, which can cut these pixels off again. In a cell at x = 64 the picture starts
    // at 65, so the rectangle starts at 64 with the left border and at 65 without.
    m_clearBorder = TextPictureMargins{left, top, right, bottom};
    // The picture lies inside its border pixel.
    showPicture(SGRect(static_cast<float>(x + 1 - left), static_cast<float>(y + 1 - top),
                       static_cast<float>(width + left + right),
                       static_cast<float>(height + top + bottom)),
                TextPictureMargins{margins.left + left, margins.top + top,
                                   margins.right + right, margins.bottom + bottom});
}

void SGLabelTTF::showOwnBorderedPicture(const DecodedImage& picture,
                                        const TextPictureMargins& margins)
{
    std::vector<unsigned char> bordered;
    TextPictureAtlas::addBorder(picture.pixels.get(), picture.width, picture.height, margins,
                                bordered);
    // The border adds a pixel on each side, hence the 2 added to both measures: a 40 by 12 picture
    // makes a 42 by 14 texture.
    auto texture = Retained<SGTexture2D>::adopt(new SGTexture2D());
    texture->initWithImagePixels(bordered.data(), static_cast<unsigned int>(picture.width + 2),
                                 static_cast<unsigned int>(picture.height + 2), 8, true, true);
    setTexture(texture.get());
    showBorderedPicture(0, 0, picture.width, picture.height, margins);
}

void SGLabelTTF::showOwnPicture(const DecodedImage* picture, const TextPictureMargins& margins)
{
    // This picture has no border, so what an earlier one left must go, or draw would cut into the
    // new picture.
    m_clearBorder = TextPictureMargins();
    // A text that cannot be rendered, or has no ink, leaves an empty texture: the label shows
    // nothing.
    auto texture = Retained<SGTexture2D>::adopt(new SGTexture2D());
    SGRect pixels;
    if (picture != nullptr && picture->width > 0 && picture->height > 0)
    {
        texture->initWithImagePixels(picture->pixels.get(), picture->width, picture->height, 8,
                                     true, true);
        pixels.size = SGSize(static_cast<float>(picture->width),
                             static_cast<float>(picture->height));
    }
    setTexture(texture.get());
    // A null picture gets zero margins and so a box of no size, while one without ink keeps its
    // margins and its box.
    showPicture(pixels, picture != nullptr ? margins : TextPictureMargins());
}

// Takes pixels and sets points. For a 20 by 10 picture with margins left -3, top -2, right -5,
// bottom -8 and scale 2, the box is 14 by 10 and the offset (-0.5, 1.5): the picture's centre lies
// half a point left of the box's and 1.5 above it.
void SGLabelTTF::showPicture(const SGRect& pixels, const TextPictureMargins& margins)
{
    const float scale = directorContentScaleFactor();
    const float left = static_cast<float>(margins.left);
    const float top = static_cast<float>(margins.top);
    const float right = static_cast<float>(margins.right);
    const float bottom = static_cast<float>(margins.bottom);
    const SGSize box((pixels.size.width - left - right) / scale,
                     (pixels.size.height - top - bottom) / scale);
    // The picture's centre from the box's: half of what it reaches further right than left,
    // and further up than down.
    const SGPoint offset((right - left) * 0.5f / scale, (top - bottom) * 0.5f / scale);
    setTextureRectWithOffset(SGRect(pixels.origin.x / scale, pixels.origin.y / scale,
                                    pixels.size.width / scale, pixels.size.height / scale),
                             box, offset);
}

// Uploads before drawing, as the quad may sample a page still waiting for its pixels. The clear
// border is then cut off where that leaves the result the same, which saves filling clear pixels.
void SGLabelTTF::draw()
{
    // Pictures placed since the last draw reach their pages now, gathered into few uploads.
    TextPictureAtlas::shared().uploadPlaced();
    const TextPictureMargins& border = m_clearBorder;
    const bool hasBorder = border.left + border.top + border.right + border.bottom > 0;
    // A flipped quad shows the picture's sides elsewhere: it is drawn whole.
    if (!hasBorder || isFlipX() || isFlipY() || isTextureRectRotated())
    {
        SGSprite::draw();
        return;
    }
    const sgQuad& quad = getQuad();
    const SGSize pixels = SGSize(getTextureRect().size.width * directorContentScaleFactor(),
                                 getTextureRect().size.height * directorContentScaleFactor());
    // Off the pixel grid, or scaled, filtering mixes the edge of the ink with the border, so the
    // border has to be drawn.
    if (!landsOnWholePixels(quad, pixels))
    {
        SGSprite::draw();
        return;
    }
    // A 52 by 16 picture with borders of 1 left, right and bottom gives the fractions 1/52, 0,
    // 1/52 and 1/16, and 50 by 15 pixels are drawn.
    drawQuad(insetQuad(quad, static_cast<float>(border.left) / pixels.width,
                       static_cast<float>(border.top) / pixels.height,
                       static_cast<float>(border.right) / pixels.width,
                       static_cast<float>(border.bottom) / pixels.height));
}

// The scaled form feeds the renderer, the unscaled one getTextDefinition. The cast cuts the
// fraction after scaling, so 12.5 becomes 25 at scale 2 but 12 at scale 1.
sgFontDefinition SGLabelTTF::makeTextDefinition(bool adjustForResolution) const
{
    const float scale = adjustForResolution ? directorContentScaleFactor() : 1.0f;
    sgFontDefinition definition;
    definition.m_fontSize = static_cast<int>(m_fontSize * scale);
    definition.m_fontName = m_fontName;
    definition.m_alignment = m_hAlignment;
    definition.m_vertAlignment = m_vAlignment;
    definition.m_dimensions = SGSize(m_dimensions.width * scale, m_dimensions.height * scale);
    if (m_strokeEnabled)
    {
        definition.m_stroke.m_strokeEnabled = true;
        definition.m_stroke.m_strokeColor = m_strokeColor;
        definition.m_stroke.m_strokeSize = m_strokeSize * scale;
    }
    if (m_shadowEnabled)
    {
        definition.m_shadow.m_shadowEnabled = true;
        definition.m_shadow.m_shadowBlur = m_shadowBlur;
        definition.m_shadow.m_shadowOpacity = m_shadowOpacity;
        definition.m_shadow.m_shadowOffset =
            SGSize(m_shadowOffset.width * scale, m_shadowOffset.height * scale);
    }
    definition.m_fontFillColor = m_textFillColor;
    return definition;
}

// Assigns the fields directly and passes false to enableShadow and enableStroke, so that one
// render at the end covers the lot. The initialiser passes false here as well and leaves the
// render to setString.
void SGLabelTTF::applyTextDefinition(const sgFontDefinition& definition, bool mustUpdateTexture)
{
    m_dimensions = definition.m_dimensions;
    m_hAlignment = definition.m_alignment;
    m_vAlignment = definition.m_vertAlignment;
    m_fontName = definition.m_fontName;
    m_fontSize = static_cast<float>(definition.m_fontSize);
    if (definition.m_shadow.m_shadowEnabled)
    {
        enableShadow(definition.m_shadow.m_shadowOffset, definition.m_shadow.m_shadowOpacity,
                     definition.m_shadow.m_shadowBlur, false);
    }
    if (definition.m_stroke.m_strokeEnabled)
    {
        enableStroke(definition.m_stroke.m_strokeColor, definition.m_stroke.m_strokeSize, false);
    }
    m_textFillColor = definition.m_fontFillColor;
    if (mustUpdateTexture)
    {
        renderTextTexture();
    }
}

} // namespace engine2d
