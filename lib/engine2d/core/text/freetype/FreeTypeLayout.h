#pragma once

#include "core/text/freetype/FontFaceStore.h"
#include "core/text/freetype/FreeTypeGlyphs.h"
#include "core/text/TextRenderer.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine2d
{

// A character of a laid-out line: the face its glyph comes from, the glyph and its advance in
// pixels.
struct LaidGlyph
{
    char32_t code = 0;
    FT_Face face = nullptr;
    FT_UInt index = 0;
    float advance = 0.0f;
};

// A line of laid-out text with its width and the largest ascent and descent of its faces.
struct LaidLine
{
    std::vector<LaidGlyph> glyphs;
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
};

// A layout of the FreeType renderer: its lines, and the text, font and width they were made
// from, so that a box of another width can wrap them again.
struct FreeTypeLayout : TextLayout
{
    std::string text;
    TextFont font;
    float maxWidth = 0.0f;
    // Some line ended before its paragraph did: another width may break the lines elsewhere.
    bool isWrapped = false;
    std::vector<LaidLine> lines;
};

// Spaces a line may break at.
bool isBreakSpace(char32_t c);

// Breaks the text into lines at line feeds and wraps each paragraph to maxWidth: at the last
// space or ideograph boundary that fits, a word wider than the line where it stops fitting.
// Glyphs missing from the font come from the fallback face. False, after logging, when the
// size is out of range or no face can be had at it.
bool layOutText(FontFaceStore& faces, FreeTypeGlyphs& glyphs, const std::string& text,
                const TextFont& font, float maxWidth, FreeTypeLayout& laid);

float linesHeight(const std::vector<LaidLine>& lines);

// Calls place(glyph, originX, baseline) for each glyph that shows of the lines laid into the
// box (left, top, width), with its pen position, the face sized for the font.
template <typename Place>
void forEachPlacedGlyph(const std::vector<LaidLine>& lines, const TextFont& font, float left,
                        float top, float width, TextHAlign align, Place&& place)
{
    float lineTop = top;
    for (const LaidLine& line : lines)
    {
        float penX = left;
        if (align == TextHAlign::kRight)
        {
            penX = left + width - line.width;
        }
        else if (align == TextHAlign::kCenter)
        {
            penX = left + (width - line.width) * 0.5f;
        }
        // Rounded half up, so that a box moved by whole pixels moves its glyphs alike.
        const int baseline = static_cast<int>(std::floor(lineTop + line.ascent + 0.5f));
        for (const LaidGlyph& glyph : line.glyphs)
        {
            const int originX = static_cast<int>(std::floor(penX + 0.5f));
            penX += glyph.advance;
            // Another text may have sized the face since the layout: glyphs render at its size.
            if (glyph.index == 0 || isBreakSpace(glyph.code) ||
                !FontFaceStore::setSize(glyph.face, font.sizePx))
            {
                continue;
            }
            place(glyph, originX, baseline);
        }
        lineTop += line.ascent + line.descent;
    }
}

} // namespace engine2d
