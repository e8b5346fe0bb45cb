/*
 * Draws one row of text from glyphs acquired when the text is set. Both setText overloads end in
 * makeAtlas, which fills the glyph run and turns the advances into positions, so drawTo only has
 * to walk the finished boxes. Glyphs are acquired at the font size held at that moment, so the
 * size has to be set before the text.
 */
#include "gui/text/TextImage.h"

#include "gui/manager/ui_settings.h"
#include "gui/text/utf8_text.h"

namespace gui
{

TextImage::TextImage() : m_fontSize(static_cast<int>(getScaleFactor() * 24))
{
}

TextImage* TextImage::create()
{
    auto* image = new TextImage();
    image->autorelease();
    return image;
}

void TextImage::makeAtlas(const std::wstring& text)
{
    // acquireGlyphs overwrites the handle list, so the handles of the previous text must be dealt
    // with first.
    _resetHandles(0);
    acquireGlyphs(text, m_fontSize, false, m_handles, m_run);
    m_width = 0;
    for (std::size_t i = 0; i < m_run.boxes.size(); ++i)
    {
        // Advances of 10, 12 and 8 shift the boxes by 0, 10 and 22 and leave a width of 30.
        m_run.boxes[i].x += static_cast<float>(m_width);
        m_width += m_run.advances[i];
    }
}

void TextImage::setText(const std::wstring& text)
{
    m_text = wideToUtf8(text);
    makeAtlas(text);
}

void TextImage::setText(const std::string& text)
{
    std::wstring wide;
    utf8ToWide(text, wide);
    // The bytes are kept as given, even where the decoded text shows replacement characters.
    m_text = text;
    makeAtlas(wide);
}

void TextImage::drawTo(IRenderBatch* batch, const float* matrix)
{
    IBuffer* buffer = beginGlyphBuffer(batch, m_fontSize, matrix);
    if (buffer == nullptr)
    {
        return;
    }
    const GlyphStyle style{m_color, m_color2, m_effectColor, m_hasOutline, m_clip};
    for (std::size_t i = 0; i < m_run.boxes.size(); ++i)
    {
        drawGlyph(buffer, m_block.x, m_block.y, m_run.boxes[i], m_run.atlasmaps[i], style);
    }
    endGlyphBuffer(buffer);
}

void TextImage::setTextOption(int)
{
}

const std::string& TextImage::getText() const
{
    return m_text;
}

void TextImage::setColor2(const Color& color)
{
    m_color2 = color;
}

const Color& TextImage::getColor2() const
{
    return m_color2;
}

void TextImage::setEffectColor(const Color& color)
{
    m_effectColor = color;
}

const Color& TextImage::getEffectColor() const
{
    return m_effectColor;
}

void TextImage::setFontSize(int size, bool scaled)
{
    m_fontSize = scaled ? static_cast<int>(static_cast<float>(size) * getScaleFactor()) : size;
}

int TextImage::getFontSize() const
{
    return m_fontSize;
}

int TextImage::getLineWidth() const
{
    return m_width;
}

void TextImage::setOutline(bool outline)
{
    m_hasOutline = outline;
}

bool TextImage::getOutline() const
{
    return m_hasOutline;
}

} // namespace gui
