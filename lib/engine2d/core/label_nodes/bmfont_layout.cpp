/*
 * Turns a bitmap-font string into glyph placements, breaks the string where it overruns a width,
 * and shifts lines for centre or right alignment. layoutBMFontText makes the placements;
 * wrapBMFontText only reads them to measure, and alignBMFontLines edits them in place. Placements
 * refer to characters by index, so a string changed by wrapping has to be laid out again before it
 * is aligned. Layout arithmetic runs in font pixels with y growing upwards, and is divided by the
 * content scale when stored.
 */
#include "core/label_nodes/bmfont_layout.h"

#include "core/label_nodes/SGBMFontConfiguration.h"
#include "core/support/utf16_text.h"

#include <algorithm>

namespace engine2d
{

namespace
{

constexpr char16_t kLineFeed = u'\n';

// The origin is clamped before the size because the room left depends on it. On a page 256 wide, a
// cell at x 250 with width 10 keeps width 6; a cell starting at 300 moves to 256 and gets width 0.
// A page with a zero or negative side turns clamping off.
SGRect clampToPage(SGRect rect, const SGSize& page)
{
    if (page.width <= 0.0f || page.height <= 0.0f)
    {
        return rect;
    }
    rect.origin.x = std::min(rect.origin.x, page.width);
    rect.origin.y = std::min(rect.origin.y, page.height);
    rect.size.width = std::min(rect.size.width, page.width - rect.origin.x);
    rect.size.height = std::min(rect.size.height, page.height - rect.origin.y);
    return rect;
}

void trimTrailingSpace(std::u16string& text)
{
    while (!text.empty() && isUnicodeSpace(text.back()))
    {
        text.pop_back();
    }
}

} // namespace

BMFontLayout layoutBMFontText(const SGBMFontConfiguration& font, const std::u16string& text,
                              float contentScale, const SGPoint& imageOffset,
                              const SGSize& pageSizePx)
{
    BMFontLayout layout;
    if (text.empty())
    {
        return layout;
    }
    const float s = contentScale;
    const int lineHeight = font.getCommonHeight();
    // A final line feed starts no line.
    const long lines = 1 + std::count(text.begin(), text.end() - 1, kLineFeed);
    // Three lines of height 20 give a textHeight of 60, and nextY, the bottom of the current line,
    // runs 40, 20, 0.
    const float textHeight = static_cast<float>(lineHeight) * static_cast<float>(lines);
    float nextY = textHeight - static_cast<float>(lineHeight);
    float nextX = 0.0f;
    float longestLine = 0.0f;
    // No character precedes the first glyph, so 0xFFFF stands in as its left neighbour in the
    // kerning lookup.
    unsigned short previous = 0xFFFF;
    const BMFontGlyphDef* last = nullptr;
    layout.glyphs.reserve(text.size());

    for (size_t i = 0; i < text.size(); ++i)
    {
        const char16_t code = text[i];
        if (code == kLineFeed)
        {
            nextX = 0.0f;
            nextY -= static_cast<float>(lineHeight);
            continue;
        }
        const BMFontGlyphDef* def = font.glyphFor(code);
        // A character the font lacks leaves nextX and previous alone, so its neighbours close up
        // and are kerned as a pair. Its index is simply absent from the placements, which is why
        // readers must go by glyph.index and not by position in the vector.
        if (def == nullptr)
        {
            continue;
        }
        const float kerning = static_cast<float>(font.kerningBetween(previous, code));
        const SGRect pixels = clampToPage(def->rect, pageSizePx);
        BMGlyphPlacement glyph;
        glyph.index = i;
        glyph.rect =
            SGRect(pixels.origin.x / s + imageOffset.x, pixels.origin.y / s + imageOffset.y,
                   pixels.size.width / s, pixels.size.height / s);
        // Positions are sprite centres, hence the half width. With nextX 40, kerning -2, xOffset 1
        // and width 10 the centre lies at 44 pixels.
        const float x =
            kerning + nextX + static_cast<float>(def->xOffset) + def->rect.size.width * 0.5f;
        // yOffset counts down from the top of the line. The cell height is already in points here,
        // so it is multiplied by s to get back to pixels: line height 30, yOffset 4 and a 20-pixel
        // cell on the bottom line give 26 - 10 = 16.
        const float y = nextY + static_cast<float>(lineHeight - def->yOffset) -
                        glyph.rect.size.height * 0.5f * s;
        glyph.position = SGPoint(x / s, y / s);
        layout.glyphs.push_back(glyph);

        nextX += static_cast<float>(def->xAdvance) + kerning;
        previous = code;
        longestLine = std::max(longestLine, nextX);
        last = def;
    }
    float width = longestLine;
    if (last == nullptr)
    {
        width = 0.0f;
    }
    else if (last->xAdvance < last->rect.size.width)
    {
        width += last->rect.size.width - static_cast<float>(last->xAdvance);
    }
    layout.contentSize = SGSize(width / s, textHeight / s);
    return layout;
}

namespace
{

// The walk of wrapBMFontText over a text: the text written so far, the word being read, and
// where the line and the word started, in scaled pixels (-1: not started).
class BMFontWrapper
{
public:
    // Indexes the placements by character, leaving null where a character has no glyph. The
    // pointers lead into layout.glyphs, so the layout must outlive the wrapper and stay unmodified
    // while it is in use.
    BMFontWrapper(const BMFontLayout& layout, size_t textLength, float width, float scaleX,
                  bool lineBreakWithoutSpaces)
        : m_glyphAt(textLength, nullptr), m_width(width), m_scaleX(scaleX),
          m_lineBreakWithoutSpaces(lineBreakWithoutSpaces)
    {
        for (const BMGlyphPlacement& glyph : layout.glyphs)
        {
            if (glyph.index < m_glyphAt.size())
            {
                m_glyphAt[glyph.index] = &glyph;
            }
        }
    }

    std::u16string wrap(const std::u16string& text)
    {
        size_t i = 0;
        while (i < text.size())
        {
            const char16_t code = text[i];
            if (code == kLineFeed)
            {
                endLine();
                m_isAfterLineFeed = true;
                ++i;
                continue;
            }
            const BMGlyphPlacement* glyph = m_glyphAt[i];
            if (glyph == nullptr)
            {
                // No glyph, no width: the character stays in place without a fit test.
                takeCharacter(code);
                ++i;
                continue;
            }
            // The index stands still when a line was just broken before this glyph. The second
            // look cannot break again, because endLine has set m_lineLength to 0, so the loop
            // always moves on.
            i += takeGlyph(*glyph, code) ? 1 : 0;
        }
        // The last word is still held back when the text runs out and has to be flushed.
        m_out += m_word;
        return m_out;
    }

private:
    // Placements come from the text before wrapping, so these edges keep growing along an original
    // line. Only their distance from m_startOfLine tells how wide the new line is.
    float leftOf(const BMGlyphPlacement& g) const
    {
        return g.position.x * m_scaleX - g.rect.size.width * m_scaleX * 0.5f;
    }
    float rightOf(const BMGlyphPlacement& g) const
    {
        return g.position.x * m_scaleX + g.rect.size.width * m_scaleX * 0.5f;
    }

    void takeCharacter(char16_t code)
    {
        if (isUnicodeSpace(code))
        {
            endWordAtSpace(code);
        }
        else
        {
            m_word.push_back(code);
        }
        ++m_lineLength;
    }

    // Takes the character of the glyph, or breaks the line before it; false when the glyph is
    // to be looked at again on the new line.
    bool takeGlyph(const BMGlyphPlacement& glyph, char16_t code)
    {
        // The first glyph after a line feed does not start the line's measure: the line is
        // measured from its second glyph on, and wraps by that measure.
        if (!m_isAfterLineFeed)
        {
            if (!m_isWordStarted)
            {
                m_startOfWord = leftOf(glyph);
                m_isWordStarted = true;
            }
            if (!m_isLineStarted)
            {
                m_startOfLine = m_startOfWord;
                m_isLineStarted = true;
            }
        }
        m_isAfterLineFeed = false;
        // Spaces are taken before the fit test, so a space that overruns the width never causes a
        // break by itself.
        if (isUnicodeSpace(code))
        {
            endWordAtSpace(code);
            ++m_lineLength;
            return true;
        }
        // Take "aa bbb" with glyphs 10 wide and a width of 50. The third b ends at 60 and does not
        // fit: moving whole words gives "aa", then "bbb", while breaking inside words gives "aa
        // bb", then "b".
        if (rightOf(glyph) - m_startOfLine > m_width)
        {
            if (!m_lineBreakWithoutSpaces)
            {
                moveWordToNewLine(code);
                return true;
            }
            if (m_lineLength > 0)
            {
                // Break before this glyph and look at it again on the new line; the spaces
                // ending the broken line go.
                if (m_word.empty())
                {
                    trimTrailingSpace(m_out);
                }
                endLine();
                return false;
            }
            // Wider than a whole line: it goes on the line alone.
        }
        m_word.push_back(code);
        ++m_lineLength;
        return true;
    }

    void endWordAtSpace(char16_t code)
    {
        m_word.push_back(code);
        m_out += m_word;
        m_word.clear();
        m_isWordStarted = false;
        m_startOfWord = -1.0f;
    }

    // The word ends its line: its trailing spaces go and a line feed follows it.
    void endLine()
    {
        trimTrailingSpace(m_word);
        m_word.push_back(kLineFeed);
        m_out += m_word;
        m_word.clear();
        m_isWordStarted = m_isLineStarted = false;
        m_startOfWord = m_startOfLine = -1.0f;
        m_lineLength = 0;
    }

    // The word, with the character, moves whole to a new line; a word that starts a line stays.
    void moveWordToNewLine(char16_t code)
    {
        m_word.push_back(code);
        const std::vector<char16_t> units(m_out.begin(), m_out.end());
        // When nothing but plain spaces precedes the word, they are dropped and no line feed is
        // written, which avoids an empty first line.
        if (utf16FindLastNotChar(units, u' ') >= 0)
        {
            trimTrailingSpace(m_out);
        }
        else
        {
            m_out.clear();
        }
        if (!m_out.empty())
        {
            m_out.push_back(kLineFeed);
        }
        // m_startOfWord is kept on purpose: the next glyph copies it into m_startOfLine, so the
        // new line is measured from the left edge of the moved word.
        m_isLineStarted = false;
        m_startOfLine = -1.0f;
        m_lineLength = m_word.size();
    }

    std::vector<const BMGlyphPlacement*> m_glyphAt;
    float m_width;
    float m_scaleX;
    bool m_lineBreakWithoutSpaces;
    std::u16string m_out;
    std::u16string m_word;
    float m_startOfLine = -1.0f;
    float m_startOfWord = -1.0f;
    bool m_isLineStarted = false;
    bool m_isWordStarted = false;
    bool m_isAfterLineFeed = false;
    size_t m_lineLength = 0;
};

} // namespace

std::u16string wrapBMFontText(const std::u16string& text, const BMFontLayout& layout, float width,
                              float scaleX, bool lineBreakWithoutSpaces)
{
    if (width <= 0.0f)
    {
        return text;
    }
    return BMFontWrapper(layout, text.size(), width, scaleX, lineBreakWithoutSpaces).wrap(text);
}

// Both the text and the glyphs are in index order, so one glyph cursor serves all lines in a
// single pass. The layout must have been made from this same text, or glyphs are assigned to the
// wrong lines.
void alignBMFontLines(const std::u16string& text, BMFontLayout& layout, SGTextAlignment alignment)
{
    if (alignment != kSGTextAlignmentCenter && alignment != kSGTextAlignmentRight)
    {
        return;
    }
    const float labelWidth = layout.contentSize.width;
    std::vector<BMGlyphPlacement>& glyphs = layout.glyphs;
    size_t glyph = 0;
    size_t lineBegin = 0;
    // The bound is inclusive so that an empty last line is visited too; lineBegin then becomes
    // size + 1 and ends the loop.
    while (lineBegin <= text.size())
    {
        size_t lineEnd = text.find(kLineFeed, lineBegin);
        if (lineEnd == std::u16string::npos)
        {
            lineEnd = text.size();
        }
        const size_t first = glyph;
        while (glyph < glyphs.size() && glyphs[glyph].index < lineEnd)
        {
            ++glyph;
        }
        if (glyph > first)
        {
            const BMGlyphPlacement& last = glyphs[glyph - 1];
            const float lineWidth = last.position.x + last.rect.size.width / 2.0f;
            const float shift = alignment == kSGTextAlignmentCenter
                                    ? labelWidth / 2.0f - lineWidth / 2.0f
                                    : labelWidth - lineWidth;
            for (size_t k = first; k < glyph; ++k)
            {
                glyphs[k].position.x += shift;
            }
        }
        lineBegin = lineEnd + 1;
    }
}

} // namespace engine2d
