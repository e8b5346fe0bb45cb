/*
 * Lays out text inside a padded block and draws it glyph by glyph. setText() runs _makeAtlas() for
 * glyphs and advances, then _makeLine() groups characters into segments and segments into lines;
 * drawTo() aligns the result and moves a pen along the advances. Characters, glyph boxes and
 * advances share one index, and segments and lines are inclusive index ranges. Text that fits
 * without breaking leaves the line list empty. Font size, padding and then the block have to be
 * set before the text for its layout to use them.
 */
#include "gui/text/LabelImage.h"

#include "gui/manager/ui_settings.h"
#include "gui/text/utf8_text.h"

#include <algorithm>

namespace gui
{

namespace
{
enum PaddingSide
{
    kPadLeft,
    kPadRight,
    kPadTop,
    kPadBottom
};

// ASCII digits only, without signs or points: "1.5" becomes three segments and may break around
// the point.
bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool isLatinLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
} // namespace

LabelImage::LabelImage() : m_fontSize(static_cast<int>(getScaleFactor() * 24))
{
}

LabelImage* LabelImage::create()
{
    auto* image = new LabelImage();
    image->autorelease();
    return image;
}

// Reads the paddings as they are now, so setPadding() has to come first. Existing lines are not
// broken again here; that takes relayout() or a new text.
void LabelImage::setBlock(const Block& block)
{
    m_block = block;
    // Summed as floats: paddings come from scripts and may be any int.
    const float width = block.width - (static_cast<float>(m_padding[kPadLeft]) +
                                       static_cast<float>(m_padding[kPadRight]));
    m_inner.x = block.x + static_cast<float>(m_padding[kPadLeft]);
    m_inner.y = block.y + static_cast<float>(m_padding[kPadTop]);
    m_inner.height = block.height - (static_cast<float>(m_padding[kPadTop]) +
                                     static_cast<float>(m_padding[kPadBottom]));
    // The inner width never shrinks: lines stay broken as they were.
    m_inner.width = std::max(m_inner.width, width);
}

// Copies the block, clip and style but no text, glyphs or inner area, so the clone needs
// setBlock() and then setText(). Unlike create(), it does not autorelease the result.
IImage* LabelImage::newClone() const
{
    auto* clone = new LabelImage();
    clone->m_block = m_block;
    clone->m_clip = m_clip;
    clone->m_color = m_color;
    clone->m_color2 = m_color2;
    clone->m_effectColor = m_effectColor;
    clone->m_fontSize = m_fontSize;
    clone->m_hasOutline = m_hasOutline;
    clone->m_halign = m_halign;
    clone->m_valign = m_valign;
    std::copy(std::begin(m_padding), std::end(m_padding), std::begin(clone->m_padding));
    return clone;
}

void LabelImage::setText(const std::wstring& text)
{
    m_wideText = text;
    m_text = wideToUtf8(text);
    _layout();
}

void LabelImage::setText(const std::string& text)
{
    // Bad bytes show as replacement characters; the text itself is kept as given.
    utf8ToWide(text, m_wideText);
    m_text = text;
    _layout();
}

// The order matters: _makeLine() reads the advances and the line-break flag that _makeAtlas()
// sets. The inner width goes in by reference and may come back larger.
void LabelImage::_layout()
{
    _makeAtlas();
    _makeLine(m_inner.width);
}

void LabelImage::_makeAtlas()
{
    _resetHandles(0);
    acquireGlyphs(m_wideText, m_fontSize, true, m_handles, m_run);
    m_hasLineBreak = m_wideText.find(L'\n') != std::wstring::npos;
    // Every advance the pen makes counts, spaces and tabs too: the text measures as it draws.
    m_totalWidth = 0;
    for (int advance : m_run.advances)
    {
        m_totalWidth += advance;
    }
}

// Returns the last index of the run, inclusive, and takes the character at first as already
// matched. In "ab12" a letter run from 0 ends at 1.
int LabelImage::_findRunEnd(int first, bool (*isInRun)(wchar_t)) const
{
    int last = first;
    while (last + 1 < static_cast<int>(m_wideText.size()) &&
           isInRun(m_wideText[static_cast<std::size_t>(last + 1)]))
    {
        ++last;
    }
    return last;
}

int LabelImage::_find_digit(int first) const
{
    return _findRunEnd(first, isDigit);
}

int LabelImage::_find_alphabet(int first) const
{
    return _findRunEnd(first, isLatinLetter);
}

// Fills lines greedily with whole segments. With advances of 10 and a width of 35, "ab cd" gives
// segments of 20, 10 and 20: the first two make a line of 30, and "cd" would bring it to 50, so it
// starts a second line of 20. The space stays at the end of the first line and counts in its
// width.
void LabelImage::_makeLine(float& width)
{
    m_segments.clear();
    m_lines.clear();
    const int count = static_cast<int>(m_run.boxes.size());
    if (static_cast<int>(width) == 0 || count == 0 ||
        (!m_hasLineBreak && static_cast<int>(width) >= m_totalWidth))
    {
        return;
    }
    // Numbers and Latin words hold together; every other character breaks on its own.
    std::vector<int> segmentWidths;
    for (int first = 0; first < count;)
    {
        const wchar_t c = m_wideText[static_cast<std::size_t>(first)];
        const int last = isDigit(c)         ? _find_digit(first)
                         : isLatinLetter(c) ? _find_alphabet(first)
                                            : first;
        int segmentWidth = 0;
        for (int i = first; i <= last; ++i)
        {
            segmentWidth += m_run.advances[static_cast<std::size_t>(i)];
        }
        // Widened before any line is built, so that each segment fits on a line of its own;
        // otherwise a too wide first segment would push an empty line ahead of it. One word of 60
        // in a width of 35 raises the width to 60, and drawTo() then treats it as a single line.
        width = std::max(width, static_cast<float>(segmentWidth));
        m_segments.push_back({first, last});
        segmentWidths.push_back(segmentWidth);
        first = last + 1;
    }

    int lineFirst = 0;
    int lineWidth = 0;
    for (int s = 0; s < static_cast<int>(m_segments.size()); ++s)
    {
        // A line break is always a segment of its own, so testing the first character is enough.
        // It belongs to the line it ends, but its advance is left out of that line's width. Two
        // breaks in a row give a line of width 0 that still takes a row.
        if (m_wideText[static_cast<std::size_t>(m_segments[static_cast<std::size_t>(s)].first)] ==
            L'\n')
        {
            m_lines.push_back({lineFirst, s, lineWidth});
            lineFirst = s + 1;
            lineWidth = 0;
            continue;
        }
        const int segmentWidth = segmentWidths[static_cast<std::size_t>(s)];
        if (static_cast<float>(lineWidth + segmentWidth) <= width)
        {
            lineWidth += segmentWidth;
            continue;
        }
        m_lines.push_back({lineFirst, s - 1, lineWidth});
        lineFirst = s;
        lineWidth = segmentWidth;
    }
    // A break at the very end of the text adds no further line.
    if (lineWidth != 0)
    {
        m_lines.push_back({lineFirst, static_cast<int>(m_segments.size()) - 1, lineWidth});
    }
    m_segments.shrink_to_fit();
    m_lines.shrink_to_fit();
}

// Needs the width and height of the block filled in and sets only its position. A text of 40
// centred in an area at x 10 with width 100 starts at 10 + 30 = 40.
void LabelImage::_oneLineAlign(int halign, int valign, const Block& area, Block& block)
{
    if (halign == ha_right)
    {
        block.x = area.x + area.width - block.width;
    }
    else if (halign == ha_center)
    {
        block.x = area.x + (area.width - block.width) * 0.5f;
    }
    else if (halign == ha_left)
    {
        block.x = area.x;
    }
    if (valign == va_bottom)
    {
        block.y = area.y + area.height - block.height;
    }
    else if (valign == va_middle)
    {
        block.y = area.y + (area.height - block.height) * 0.5f;
    }
    else if (valign == va_top)
    {
        block.y = area.y;
    }
}

// Each block gets its own x, but only the first y is kept from alignment; the others stack below
// it. Three lines of 20 in the middle of a height of 100 start at 20, 40 and 60 from the top of
// the area. With an unknown valign the first y stays as passed in and the rest still stack.
void LabelImage::_multiLineAlign(int halign, int valign, const Block& area,
                                 std::vector<Block>& blocks)
{
    if (blocks.empty())
    {
        return;
    }
    float total = 0.0f;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        total = (i == 0 ? 0.0f : static_cast<float>(static_cast<int>(total))) + blocks[i].height;
    }
    for (Block& block : blocks)
    {
        _oneLineAlign(halign, valign, area, block);
    }
    const float height = static_cast<float>(static_cast<int>(total));
    if (valign == va_bottom)
    {
        blocks[0].y = area.y + area.height - height;
    }
    else if (valign == va_middle)
    {
        blocks[0].y = area.y + (area.height - height) * 0.5f;
    }
    else if (valign == va_top)
    {
        blocks[0].y = area.y;
    }
    for (std::size_t i = 1; i < blocks.size(); ++i)
    {
        blocks[i].y = blocks[i - 1].y + blocks[i - 1].height;
    }
}

void LabelImage::_drawCharacter(IBuffer* buffer, int index, float penX, float penY,
                                const GlyphStyle& style)
{
    const auto i = static_cast<std::size_t>(index);
    drawGlyph(buffer, penX, penY, m_run.boxes[i], m_run.atlasmaps[i], style);
}

void LabelImage::drawTo(IRenderBatch* batch, const float* matrix)
{
    if (m_run.boxes.empty())
    {
        return;
    }
    IBuffer* buffer = beginGlyphBuffer(batch, m_fontSize, matrix);
    if (buffer == nullptr)
    {
        return;
    }
    const GlyphStyle style{m_color, m_color2, m_effectColor, m_hasOutline, m_clip};
    const auto fontSize = static_cast<float>(m_fontSize);
    // The same case in which _makeLine() returns early without lines, so the whole run is drawn
    // from one pen position.
    if (!m_hasLineBreak && static_cast<float>(m_totalWidth) <= m_inner.width)
    {
        // Done before aligning, which uses the new height. Font size 24 in an inner height of 60
        // gives a change of -36; the next draw finds 24 already set and records 0 unless the block
        // was set again, so getDeltaH() describes the latest draw only.
        if (m_isResizable)
        {
            m_deltaH = static_cast<int>(fontSize - m_inner.height);
            m_inner.height = fontSize;
        }
        Block text{0.0f, 0.0f, static_cast<float>(m_totalWidth), fontSize};
        _oneLineAlign(m_halign, m_valign, m_inner, text);
        float penX = text.x;
        for (int i = 0; i < static_cast<int>(m_run.boxes.size()); ++i)
        {
            _drawCharacter(buffer, i, penX, text.y, style);
            penX += static_cast<float>(m_run.advances[static_cast<std::size_t>(i)]);
        }
        endGlyphBuffer(buffer);
        return;
    }

    std::vector<Block> blocks;
    for (const Line& line : m_lines)
    {
        blocks.push_back({0.0f, 0.0f, static_cast<float>(line.width), fontSize});
    }
    if (m_isResizable)
    {
        const float height = fontSize * static_cast<float>(m_lines.size());
        m_deltaH = static_cast<int>(height - m_inner.height);
        m_inner.height = height;
    }
    _multiLineAlign(m_halign, m_valign, m_inner, blocks);
    for (std::size_t l = 0; l < m_lines.size(); ++l)
    {
        // The pen restarts at each line's aligned x and runs on across its segments.
        const Line& line = m_lines[l];
        float penX = blocks[l].x;
        for (int s = line.first; s <= line.last; ++s)
        {
            const Segment& segment = m_segments[static_cast<std::size_t>(s)];
            for (int i = segment.first; i <= segment.last; ++i)
            {
                _drawCharacter(buffer, i, penX, blocks[l].y, style);
                penX += static_cast<float>(m_run.advances[static_cast<std::size_t>(i)]);
            }
        }
    }
    endGlyphBuffer(buffer);
}

void LabelImage::setTextOption(int)
{
}

const std::string& LabelImage::getText() const
{
    return m_text;
}

void LabelImage::setColor2(const Color& color)
{
    m_color2 = color;
}

const Color& LabelImage::getColor2() const
{
    return m_color2;
}

void LabelImage::setEffectColor(const Color& color)
{
    m_effectColor = color;
}

const Color& LabelImage::getEffectColor() const
{
    return m_effectColor;
}

// Glyphs and advances are fetched for the new size only by the next setText(); relayout() reuses
// the old ones.
void LabelImage::setFontSize(int size, bool scaled)
{
    m_fontSize = scaled ? static_cast<int>(static_cast<float>(size) * getScaleFactor()) : size;
}

int LabelImage::getFontSize() const
{
    return m_fontSize;
}

int LabelImage::getLineWidth() const
{
    return m_totalWidth;
}

void LabelImage::setOutline(bool outline)
{
    m_hasOutline = outline;
}

bool LabelImage::getOutline() const
{
    return m_hasOutline;
}

void LabelImage::setHAlign(int value)
{
    m_halign = value;
}

void LabelImage::setVAlign(int value)
{
    m_valign = value;
}

// Products are cut to whole units: 5 at a scale of 1.5 gives 7. The inner area changes only at the
// next setBlock(), while getTextWidth() and getTextHeight() use the new values at once.
void LabelImage::setPadding(float left, float right, float top, float bottom, bool scaled)
{
    const float scale = scaled ? getScaleFactor() : 1.0f;
    m_padding[kPadLeft] = static_cast<int>(left * scale);
    m_padding[kPadRight] = static_cast<int>(right * scale);
    m_padding[kPadTop] = static_cast<int>(top * scale);
    m_padding[kPadBottom] = static_cast<int>(bottom * scale);
}

int LabelImage::getHAlign() const
{
    return m_halign;
}

int LabelImage::getVAlign() const
{
    return m_valign;
}

void LabelImage::getPadding(int& left, int& right, int& top, int& bottom) const
{
    left = m_padding[kPadLeft];
    right = m_padding[kPadRight];
    top = m_padding[kPadTop];
    bottom = m_padding[kPadBottom];
}

void LabelImage::setResizable(bool resizable)
{
    m_isResizable = resizable;
    m_deltaH = 0;
}

// Adding 0.5 before the cast rounds positive sizes to the nearest unit: 37 at a scale of 1.5 is
// 24.67 and gives 25.
int LabelImage::_unscale(float value, int unscale) const
{
    if (unscale == 1)
    {
        value = value / getScaleFactor() + 0.5f;
    }
    return static_cast<int>(value);
}

// The change can be negative and is cut toward zero, not rounded: -25 at a scale of 1.5 gives -16.
int LabelImage::getDeltaH(int unscale) const
{
    if (unscale == 1)
    {
        return static_cast<int>(static_cast<float>(m_deltaH) / getScaleFactor());
    }
    return m_deltaH;
}

// Counts rows of the font size, and one row even for an empty text: three lines of 24 with
// paddings of 4 and 4 give 80.
int LabelImage::getTextHeight(int unscale) const
{
    const int lines = m_lines.empty() ? 1 : static_cast<int>(m_lines.size());
    const int height = m_fontSize * lines + m_padding[kPadTop] + m_padding[kPadBottom];
    return _unscale(static_cast<float>(height), unscale);
}

// The widest line counts once the text is broken: lines of 30 and 20 with paddings of 5 and 5 give
// 40.
int LabelImage::getTextWidth(int unscale) const
{
    int width = m_totalWidth;
    if (!m_lines.empty())
    {
        width = 0;
        for (const Line& line : m_lines)
        {
            width = std::max(width, line.width);
        }
    }
    return _unscale(static_cast<float>(width + m_padding[kPadLeft] + m_padding[kPadRight]),
                    unscale);
}

// Needed after setBlock() made the inner area wider. A narrower block changes nothing, as the
// inner width it reads does not shrink.
void LabelImage::relayout()
{
    _makeLine(m_inner.width);
}

} // namespace gui
