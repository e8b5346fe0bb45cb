/*
 * Two widgets that draw text over a static image. The text image is optional: without one the
 * setters drop their value and the getters return null or 0. A change of text queues a refresh,
 * the refresh moves the text to the widget's place on screen, and drawing then uses that block.
 */
#include "gui/widgets/Label.h"

namespace gui
{

Label* Label::create()
{
    auto* widget = new Label();
    widget->autorelease();
    return widget;
}

void Label::setSize(const engine2d::SGSize& size, bool scaled)
{
    StaticImage::setSize(size, scaled);
    if (m_textImage)
    {
        // Uses the stored screen size, since the argument may be in design units. Layout is done
        // at the origin here; refreshContent supplies the real position.
        m_textImage->setBlock({0.0f, 0.0f, m_screenSize.width, m_screenSize.height});
        m_textImage->relayout();
    }
}

void Label::refreshContent()
{
    StaticImage::refreshContent();
    if (m_textImage)
    {
        m_textImage->setBlock(getScreenBlock());
    }
}

void Label::drawSelf(IRenderBatch* batch)
{
    StaticImage::drawSelf(batch);
    if (!m_textImage)
    {
        return;
    }
    m_textImage->drawTo(batch, getWorldMatrix());
    // Tested after the text is drawn, and the event repeats on each draw for as long as the
    // difference is not 0.
    if (m_textImage->getDeltaH(0) != 0)
    {
        Event event;
        event.type = EVENT_LABEL_RESIZE;
        event.origin = this;
        event.target = this;
        // Delivered directly instead of through the host's queue, so handlers run in the middle of
        // drawing and may change the tree.
        dispatchEvent(this, event);
    }
}

void Label::setTextImage(ILabelImage* image)
{
    if (image == m_textImage.get())
    {
        return;
    }
    m_textImage.reset(image);
    Invalid();
}

ILabelImage* Label::getTextImage() const
{
    return m_textImage.get();
}

void Label::setText(const std::wstring& text)
{
    // Text given before there is an image is not remembered, so the image has to be set first.
    if (m_textImage)
    {
        m_textImage->setText(text);
        Invalid();
    }
}

void Label::setText(const std::string& text)
{
    if (m_textImage)
    {
        m_textImage->setText(text);
        Invalid();
    }
}

const std::string* Label::getText() const
{
    // Points at the image's own string, so it must not be kept after the image is replaced; null
    // means no image, not empty text.
    return m_textImage ? &m_textImage->getText() : nullptr;
}

void Label::setResizeble(bool resizable)
{
    if (m_textImage)
    {
        m_textImage->setResizable(resizable);
    }
}

int Label::getDeltaH(bool scaled) const
{
    return m_textImage ? m_textImage->getDeltaH(scaled ? 1 : 0) : 0;
}

int Label::getTextHeight(bool scaled) const
{
    return m_textImage ? m_textImage->getTextHeight(scaled ? 1 : 0) : 0;
}

int Label::getTextWidth(bool scaled) const
{
    return m_textImage ? m_textImage->getTextWidth(scaled ? 1 : 0) : 0;
}

TextLabel* TextLabel::create()
{
    auto* widget = new TextLabel();
    widget->autorelease();
    return widget;
}

void TextLabel::refreshContent()
{
    StaticImage::refreshContent();
    if (m_textImage)
    {
        m_textImage->setBlock(getScreenBlock());
    }
}

// Unlike Label, draws without checking for a height difference, so no resize event arises here.
void TextLabel::drawSelf(IRenderBatch* batch)
{
    StaticImage::drawSelf(batch);
    if (m_textImage)
    {
        m_textImage->drawTo(batch, getWorldMatrix());
    }
}

void TextLabel::setTextImage(ITextImage* image)
{
    // Setting the same image again neither resets the holder nor queues a refresh.
    if (image == m_textImage.get())
    {
        return;
    }
    m_textImage.reset(image);
    Invalid();
}

ITextImage* TextLabel::getTextImage() const
{
    return m_textImage.get();
}

} // namespace gui
