/*
 * Shows one image in the widget's screen block. refreshContent stores the block and the clip, and
 * drawSelf hands them to the image just before drawing.
 */
#include "gui/widgets/StaticImage.h"

namespace gui
{

StaticImage* StaticImage::create()
{
    auto* widget = new StaticImage();
    widget->autorelease();
    return widget;
}

void StaticImage::refreshContent()
{
    if (!m_image)
    {
        return;
    }
    m_destination = getScreenBlock();
    // The result is ignored: without a parent clip, m_clip keeps what setClip stored.
    getParentClip(m_clip);
}

void StaticImage::drawSelf(IRenderBatch* batch)
{
    if (!m_image)
    {
        return;
    }
    // Set at each draw, so changes made to the image object elsewhere since the refresh do not
    // show here.
    m_image->setColor(m_color);
    m_image->setBlock(m_destination);
    m_image->setClip(m_clip);
    m_image->drawTo(batch, getWorldMatrix());
}

void StaticImage::setImage(IImage* image)
{
    if (image == m_image.get())
    {
        return;
    }
    m_image.reset(image);
    Invalid();
}

IImage* StaticImage::getImage() const
{
    return m_image.get();
}

void StaticImage::setClip(const Block& clip)
{
    m_clip = clip;
}

const Block& StaticImage::getClip() const
{
    return m_clip;
}

Holder* Holder::create()
{
    auto* widget = new Holder();
    widget->autorelease();
    return widget;
}

} // namespace gui
