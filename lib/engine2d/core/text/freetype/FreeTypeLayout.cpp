/*
 * Decodes a text, splits it at line feeds, picks a face and an advance for each character and
 * wraps each paragraph into lines with their own width, ascent and descent. layOutText sizes the
 * primary and fallback faces first, because advances and line metrics are read at the faces'
 * current size. The lines point to the store's faces, so a layout must not be used after the store
 * is gone.
 */
#include "core/text/freetype/FreeTypeLayout.h"

#include "core/log/SGLog.h"
#include "core/support/utf_conversion.h"

#include <algorithm>

namespace engine2d
{

namespace
{

// Scripts written without spaces: a line may break before or after any of these.
bool isIdeograph(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

float lineWidth(const std::vector<LaidGlyph>& glyphs)
{
    float width = 0.0f;
    for (const LaidGlyph& glyph : glyphs)
    {
        width += glyph.advance;
    }
    return width;
}

void finishLine(std::vector<LaidGlyph>&& glyphs, FT_Face primary, std::vector<LaidLine>& lines)
{
    LaidLine line;
    line.glyphs = std::move(glyphs);
    line.width = lineWidth(line.glyphs);
    // FreeType's metrics are in 1/64 pixel with the descender negative below the baseline: -256
    // becomes a descent of 4 pixels. Starting from the primary face gives an empty line the height
    // of one with text in that face.
    line.ascent = static_cast<float>(primary->size->metrics.ascender) / 64.0f;
    line.descent = static_cast<float>(-primary->size->metrics.descender) / 64.0f;
    for (const LaidGlyph& glyph : line.glyphs)
    {
        line.ascent = std::max(line.ascent,
                               static_cast<float>(glyph.face->size->metrics.ascender) / 64.0f);
        line.descent = std::max(
            line.descent, static_cast<float>(-glyph.face->size->metrics.descender) / 64.0f);
    }
    lines.push_back(std::move(line));
}

// Greedy wrapping: a line ends at the last space or ideograph boundary that fits; a word
// wider than the line breaks where it stops fitting. Every line takes at least one glyph,
// so the walk always moves on. True when the paragraph took more than one line.
bool wrapParagraph(const std::vector<LaidGlyph>& glyphs, float maxWidth, FT_Face primary,
                   std::vector<LaidLine>& lines)
{
    size_t pos = 0;
    if (glyphs.empty())
    {
        // An empty paragraph, such as that between two line feeds, still takes a line.
        finishLine({}, primary, lines);
        return false;
    }
    const size_t firstLine = lines.size();
    while (pos < glyphs.size())
    {
        // With advances of 10 and a maxWidth of 45, "ab cd" stops at d (40 + 10), goes back to the
        // break after the space and gives the lines "ab" and "cd", each 20 wide.
        float width = 0.0f;
        size_t k = pos;
        size_t lastBreak = pos;
        for (; k < glyphs.size(); ++k)
        {
            const char32_t code = glyphs[k].code;
            if (k > pos && isIdeograph(code))
            {
                // Set before the width test, so that an ideograph that does not fit can itself
                // open the next line.
                lastBreak = k;
            }
            // A space does not end a line: it may hang past maxWidth, and the next glyph that is
            // no space causes the break.
            if (k > pos && !isBreakSpace(code) && width + glyphs[k].advance > maxWidth)
            {
                break;
            }
            width += glyphs[k].advance;
            if (isBreakSpace(code) || isIdeograph(code))
            {
                lastBreak = k + 1;
            }
        }
        size_t end = k;
        // With no break after pos the line ends at k, inside the word. When k reached the end, the
        // rest fits whole and an earlier break must not cut it.
        if (k < glyphs.size() && lastBreak > pos)
        {
            end = lastBreak;
        }
        // Spaces at a wrap go; those ending the paragraph stay and count.
        size_t trimmed = end;
        while (end < glyphs.size() && trimmed > pos && isBreakSpace(glyphs[trimmed - 1].code))
        {
            --trimmed;
        }
        finishLine(std::vector<LaidGlyph>(glyphs.begin() + static_cast<long>(pos),
                                      glyphs.begin() + static_cast<long>(trimmed)),
                   primary, lines);
        // The next line starts from end, not from trimmed, so the spaces dropped above do not come
        // back at its start.
        pos = end;
        while (pos < glyphs.size() && end < glyphs.size() && isBreakSpace(glyphs[pos].code))
        {
            ++pos;
        }
    }
    return lines.size() - firstLine > 1;
}

// The glyphs of codes [begin, end), each from the primary face or, when it lacks one, the
// fallback face (none: the primary's missing glyph).
std::vector<LaidGlyph> glyphsOf(const std::u32string& codes, size_t begin, size_t end,
                                FreeTypeGlyphs& glyphs, int sizePx, FT_Face primary,
                                FT_Face fallback)
{
    std::vector<LaidGlyph> laid;
    laid.reserve(end - begin);
    for (size_t i = begin; i < end; ++i)
    {
        LaidGlyph glyph;
        glyph.code = codes[i];
        glyph.face = primary;
        glyph.index = FT_Get_Char_Index(primary, codes[i]);
        if (glyph.index == 0 && fallback != nullptr)
        {
            const FT_UInt other = FT_Get_Char_Index(fallback, codes[i]);
            if (other != 0)
            {
                glyph.face = fallback;
                glyph.index = other;
            }
        }
        glyph.advance = static_cast<float>(glyphs.advanceOf(glyph.face, sizePx, glyph.index)) / 64.0f;
        laid.push_back(glyph);
    }
    return laid;
}

} // namespace

bool isBreakSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool layOutText(FontFaceStore& faces, FreeTypeGlyphs& glyphs, const std::string& text,
                const TextFont& font, float maxWidth, FreeTypeLayout& laid)
{
    laid.text = text;
    laid.font = font;
    laid.maxWidth = maxWidth;
    laid.isWrapped = false;
    laid.lines.clear();
    laid.width = 0.0f;
    laid.height = 0.0f;
    if (font.sizePx <= 0 || font.sizePx > kMaxFontSizePx)
    {
        SGLogError("text: font size %d is not between 1 and %d", font.sizePx, kMaxFontSizePx);
        return false;
    }
    FT_Face primary = faces.faceFor(font.name);
    if (!FontFaceStore::setSize(primary, font.sizePx))
    {
        SGLogError("text: no font for \"%s\" at %d pixels", font.name.c_str(), font.sizePx);
        return false;
    }
    FT_Face fallback = faces.fallbackFace();
    // When both are the same face it has the size already. A fallback that is missing or cannot
    // take the size is dropped, and the text goes on with the primary face alone.
    if (fallback != primary && !FontFaceStore::setSize(fallback, font.sizePx))
    {
        fallback = nullptr;
    }

    // Text is drawn up to its first ill-formed sequence.
    std::u32string codes;
    decodeUtf8(text, codes, IllFormedPolicy::kStop);
    size_t start = 0;
    while (true)
    {
        // A text ending in a line feed gets an empty last line: "a\n" gives two lines, and an
        // empty text gives one.
        size_t end = codes.find(U'\n', start);
        const bool isLast = end == std::u32string::npos;
        if (isLast)
        {
            end = codes.size();
        }
        laid.isWrapped |=
            wrapParagraph(glyphsOf(codes, start, end, glyphs, font.sizePx, primary, fallback),
                          maxWidth, primary, laid.lines);
        if (isLast)
        {
            break;
        }
        start = end + 1;
    }
    for (const LaidLine& line : laid.lines)
    {
        laid.width = std::max(laid.width, line.width);
        laid.height += line.ascent + line.descent;
    }
    return true;
}

// The same sum as the height layOutText stores, for lines held without their layout.
float linesHeight(const std::vector<LaidLine>& lines)
{
    float height = 0.0f;
    for (const LaidLine& line : lines)
    {
        height += line.ascent + line.descent;
    }
    return height;
}

} // namespace engine2d
