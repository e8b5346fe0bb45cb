#include "core/label_nodes/bmfont_layout.h"

#include "core/label_nodes/SGBMFontConfiguration.h"
#include "core/support/utf16_text.h"

#include <algorithm>

namespace engine2d
{

namespace
{

constexpr char16_t kLineFeed = u'\n';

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
    const float textHeight = static_cast<float>(lineHeight) * static_cast<float>(lines);
    float nextY = textHeight - static_cast<float>(lineHeight);
    float nextX = 0.0f;
    float longestLine = 0.0f;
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
        const float x =
            kerning + nextX + static_cast<float>(def->xOffset) + def->rect.size.width * 0.5f;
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

std::u16string wrapBMFontText(const std::u16string& text, const BMFontLayout& layout, float width,
                              float scaleX, bool lineBreakWithoutSpaces)
{
    if (width <= 0.0f)
    {
        return text;
    }
    std::vector<const BMGlyphPlacement*> glyphAt(text.size(), nullptr);
    for (const BMGlyphPlacement& glyph : layout.glyphs)
    {
        if (glyph.index < glyphAt.size())
        {
            glyphAt[glyph.index] = &glyph;
        }
    }
    auto left = [scaleX](const BMGlyphPlacement& g)
    { return g.position.x * scaleX - g.rect.size.width * scaleX * 0.5f; };
    auto right = [scaleX](const BMGlyphPlacement& g)
    { return g.position.x * scaleX + g.rect.size.width * scaleX * 0.5f; };

    std::u16string out;
    std::u16string word;
    float startOfLine = -1.0f;
    float startOfWord = -1.0f;
    bool lineStarted = false;
    bool wordStarted = false;
    // The first glyph after a line feed does not start the line's measure: the line is
    // measured from its second glyph on, and wraps by that measure.
    bool isAfterLineFeed = false;
    size_t lineLength = 0;

    auto endWordAtSpace = [&](char16_t code)
    {
        word.push_back(code);
        out += word;
        word.clear();
        wordStarted = false;
        startOfWord = -1.0f;
    };

    // The word ends its line: its trailing spaces go and a line feed follows it.
    auto endLine = [&]()
    {
        trimTrailingSpace(word);
        word.push_back(kLineFeed);
        out += word;
        word.clear();
        wordStarted = lineStarted = false;
        startOfWord = startOfLine = -1.0f;
        lineLength = 0;
    };

    size_t i = 0;
    while (i < text.size())
    {
        const char16_t code = text[i];
        if (code == kLineFeed)
        {
            endLine();
            isAfterLineFeed = true;
            ++i;
            continue;
        }
        const BMGlyphPlacement* glyph = glyphAt[i];
        if (glyph == nullptr)
        {
            // No glyph, no width: the character stays in place without a fit test.
            if (isUnicodeSpace(code))
            {
                endWordAtSpace(code);
            }
            else
            {
                word.push_back(code);
            }
            ++lineLength;
            ++i;
            continue;
        }
        if (!isAfterLineFeed)
        {
            if (!wordStarted)
            {
                startOfWord = left(*glyph);
                wordStarted = true;
            }
            if (!lineStarted)
            {
                startOfLine = startOfWord;
                lineStarted = true;
            }
        }
        isAfterLineFeed = false;
        if (isUnicodeSpace(code))
        {
            endWordAtSpace(code);
            ++lineLength;
            ++i;
            continue;
        }
        if (right(*glyph) - startOfLine > width)
        {
            if (!lineBreakWithoutSpaces)
            {
                // The word moves whole to a new line; a word that starts a line stays.
                word.push_back(code);
                const std::vector<char16_t> units(out.begin(), out.end());
                if (utf16FindLastNotChar(units, u' ') >= 0)
                {
                    trimTrailingSpace(out);
                }
                else
                {
                    out.clear();
                }
                if (!out.empty())
                {
                    out.push_back(kLineFeed);
                }
                lineStarted = false;
                startOfLine = -1.0f;
                lineLength = word.size();
                ++i;
                continue;
            }
            if (lineLength > 0)
            {
                // Break before this glyph and look at it again on the new line; the spaces
                // ending the broken line go.
                if (word.empty())
                {
                    trimTrailingSpace(out);
                }
                endLine();
                continue;
            }
            // Wider than a whole line: it goes on the line alone.
        }
        word.push_back(code);
        ++lineLength;
        ++i;
    }
    out += word;
    return out;
}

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
