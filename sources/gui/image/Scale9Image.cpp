/*
 * Draws a texture rectangle as nine quads, so that corners keep their size when the block is
 * resized. drawTo first fits the insets to the block and rebuilds m_atlas through _makeAtlas, then
 * scales those insets by the UI scale factor to get the pieces' sizes on screen. Texture and
 * screen rectangles are paired by index, in the order of Piece. m_insets stays as given, while
 * m_atlas reflects the latest _makeAtlas call.
 */
#include "gui/image/Scale9Image.h"

#include "gui/graphic/buffer/IBuffer.h"
#include "gui/graphic/render/IRenderBatch.h"
#include "gui/image/Image.h"
#include "gui/manager/ui_settings.h"

namespace gui
{

Scale9Image::Scale9Image(ITexture* texture, const Pixmap& pixmap, const Square& insets)
    : m_insets(insets), m_pixmap(pixmap), m_texture(texture)
{
    // Fills the atlas with the full insets, so getAtlasmap has values before the first draw.
    _makeAtlas(pixmap, insets);
}

Scale9Image* Scale9Image::create(ITexture* texture, const Pixmap& pixmap, const Square& insets)
{
    auto* image = new Scale9Image(texture, pixmap, insets);
    image->autorelease();
    return image;
}

void Scale9Image::_makeAtlas(const Pixmap& pixmap, const Square& insets)
{
    const int tw = m_texture ? m_texture->getWidth() : 0;
    const int th = m_texture ? m_texture->getHeight() : 0;
    // The cuts run from left to right. With x 10, width 30, insets 8 and 6 and a texture 100 wide,
    // they are 0.10, 0.18, 0.34 and 0.40.
    const float u0 = textureCoordinate(pixmap.x, tw);
    const float u1 = textureCoordinate(pixmap.x + insets.left, tw);
    const float u2 = textureCoordinate(pixmap.x + pixmap.width - insets.right, tw);
    const float u3 = textureCoordinate(pixmap.x + pixmap.width, tw);
    const float v0 = textureCoordinate(pixmap.y, th);
    const float v1 = textureCoordinate(pixmap.y + insets.top, th);
    const float v2 = textureCoordinate(pixmap.y + pixmap.height - insets.bottom, th);
    const float v3 = textureCoordinate(pixmap.y + pixmap.height, th);
    m_atlas[kTopLeft] = {u0, v0, u1, v1};
    m_atlas[kBottomLeft] = {u0, v2, u1, v3};
    m_atlas[kTopRight] = {u2, v0, u3, v1};
    m_atlas[kBottomRight] = {u2, v2, u3, v3};
    m_atlas[kLeft] = {u0, v1, u1, v2};
    m_atlas[kRight] = {u2, v1, u3, v2};
    m_atlas[kTop] = {u1, v0, u2, v1};
    m_atlas[kBottom] = {u1, v2, u2, v3};
    m_atlas[kCentre] = {u1, v1, u2, v2};
}

void Scale9Image::drawTo(IRenderBatch* batch, const float* matrix)
{
    const float width = m_block.width;
    const float height = m_block.height;
    if (width < 0.1f || height < 0.1f || batch == nullptr)
    {
        return;
    }
    IBuffer* buffer = batch->getBuffer(m_texture.get());
    if (buffer == nullptr)
    {
        return;
    }
    buffer->setMatrix(matrix);
    buffer->setClip(batch->getClip());

    // Texture insets shrink evenly when the block is smaller than they are.
    Square insets = m_insets;
    // A width of 15 with insets 10 and 10 gives 7 and 7, leaving 1 for the middle. Uneven insets
    // of 4 and 16 also become 7 and 7.
    if (width < static_cast<float>(insets.left + insets.right))
    {
        insets.left = insets.right = static_cast<int>(width * 0.5f);
    }
    if (height < static_cast<float>(insets.top + insets.bottom))
    {
        insets.top = insets.bottom = static_cast<int>(height * 0.5f);
    }
    // Uses the local copy of the insets, so a block that grows again gets its full insets back.
    _makeAtlas(m_pixmap, insets);

    // The same on screen, after scaling.
    const float scale = getScaleFactor();
    int left = static_cast<int>(static_cast<float>(insets.left) * scale);
    int right = static_cast<int>(static_cast<float>(insets.right) * scale);
    // Scaling can make the insets too wide again: 10 and 10 at scale 2 need 40, so a width of 30
    // gets 15 and 15 on screen, while the texture insets stay 10.
    if (width < static_cast<float>(left + right))
    {
        left = right = static_cast<int>(width * 0.5f);
    }
    int top = static_cast<int>(static_cast<float>(insets.top) * scale);
    int bottom = static_cast<int>(static_cast<float>(insets.bottom) * scale);
    if (height < static_cast<float>(top + bottom))
    {
        top = bottom = static_cast<int>(height * 0.5f);
    }
    const float L = static_cast<float>(left);
    const float R = static_cast<float>(right);
    const float T = static_cast<float>(top);
    const float B = static_cast<float>(bottom);
    // The origin drops its fraction, so 12.7 becomes 12; width and height keep theirs.
    const float x = static_cast<float>(static_cast<int>(m_block.x));
    const float y = static_cast<float>(static_cast<int>(m_block.y));

    // The order must match Piece and the entries _makeAtlas fills, or pieces get the wrong part of
    // the texture. With width 100, L 20 and R 10, the middle column starts at x + 20 and is 70
    // wide.
    const Block pieces[kPieceCount] = {
        {x, y, L, T},
        {x, y + height - B, L, B},
        {x + width - R, y, R, T},
        {x + width - R, y + height - B, R, B},
        {x, y + T, L, height - T - B},
        {x + width - R, y + T, R, height - T - B},
        {x + L, y, width - L - R, T},
        {x + L, y + height - B, width - L - R, B},
        {x + L, y + T, width - L - R, height - T - B},
    };
    for (int piece = 0; piece < kPieceCount; ++piece)
    {
        buffer->addQuad(pieces[piece], m_atlas[piece], m_clip, m_color);
    }
    buffer->setClip(nullptr);
    buffer->setMatrix(nullptr);
}

void Scale9Image::setTexture(ITexture* texture)
{
    // The texture rectangles follow the new texture's size at the next draw.
    exchangeTexture(m_texture, texture);
}

ITexture* Scale9Image::getTexture() const
{
    return m_texture.get();
}

} // namespace gui
