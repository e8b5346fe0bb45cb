/*
 * Turns a pixel rectangle of a texture into normalised coordinates and passes them, with block,
 * clip and colour, to the batch's buffer for that texture. The coordinates are worked out when the
 * image is made or its texture is exchanged; drawTo only hands them on, and the flips swap them.
 * Scale9Image shares exchangeTexture and textureCoordinate.
 */
#include "gui/image/Image.h"

#include "gui/graphic/buffer/IBuffer.h"
#include "gui/graphic/render/IRenderBatch.h"

#include <utility>

namespace gui
{

float textureCoordinate(int pixels, int size)
{
    return size != 0 ? static_cast<float>(pixels) / static_cast<float>(size) : 0.0f;
}

Image::Image(ITexture* texture, const Pixmap& pixmap)
    : m_texture(texture), m_width(pixmap.width), m_height(pixmap.height)
{
    // The texture must know its size by now, as later changes are not followed. On a texture 256
    // wide, x 32 and width 64 give 0.125 to 0.375.
    const int tw = texture != nullptr ? texture->getWidth() : 0;
    const int th = texture != nullptr ? texture->getHeight() : 0;
    m_atlas = {textureCoordinate(pixmap.x, tw), textureCoordinate(pixmap.y, th),
               textureCoordinate(pixmap.x + pixmap.width, tw),
               textureCoordinate(pixmap.y + pixmap.height, th)};
}

Image* Image::create(ITexture* texture, const Pixmap& pixmap)
{
    auto* image = new Image(texture, pixmap);
    image->autorelease();
    return image;
}

void Image::drawTo(IRenderBatch* batch, const float* matrix)
{
    IBuffer* buffer = batch != nullptr ? batch->getBuffer(m_texture.get()) : nullptr;
    if (buffer == nullptr)
    {
        return;
    }
    buffer->setMatrix(matrix);
    buffer->setClip(batch->getClip());
    buffer->addQuad(m_block, m_atlas, m_clip, m_color);
    // Reset so that later quads in this buffer do not pick up this image's matrix or clip.
    buffer->setClip(nullptr);
    buffer->setMatrix(nullptr);
}

int Image::getWidth() const
{
    return m_width;
}

int Image::getHeight() const
{
    return m_height;
}

IImage* Image::newClone() const
{
    auto* clone = new Image();
    clone->m_block = m_block;
    clone->m_clip = m_clip;
    clone->m_color = m_color;
    clone->m_atlas = m_atlas;
    clone->m_texture = m_texture;
    clone->m_width = m_width;
    clone->m_height = m_height;
    return clone;
}

bool exchangeTexture(engine2d::Retained<ITexture>& held, ITexture* texture)
{
    if (texture == nullptr || texture == held.get())
    {
        return false;
    }
    // Keeps the old texture alive past the reset, which may drop its last other reference, so that
    // it can still be unloaded below.
    const engine2d::Retained<ITexture> old = held;
    held.reset(texture);
    if (old && old->isValid())
    {
        old->clear();
    }
    return true;
}

void Image::setTexture(ITexture* texture)
{
    if (!exchangeTexture(m_texture, texture))
    {
        return;
    }
    m_width = texture->getWidth();
    m_height = texture->getHeight();
    // An earlier flipX or flipY is lost here and has to be applied again.
    m_atlas = {0.0f, 0.0f, 1.0f, 1.0f};
}

ITexture* Image::getTexture() const
{
    return m_texture.get();
}

void Image::flipX()
{
    std::swap(m_atlas.left, m_atlas.right);
}

void Image::flipY()
{
    std::swap(m_atlas.top, m_atlas.bottom);
}

} // namespace gui
