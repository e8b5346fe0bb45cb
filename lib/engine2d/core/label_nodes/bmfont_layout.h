#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "core/math/SGSize.h"
#include "core/text/font_definition.h"

#include <string>
#include <vector>

namespace engine2d
{

class SGBMFontConfiguration;

// Where one character of a bitmap-font text goes: its index in the text, its cell in the page
// image (points, image offset applied) and the centre of its sprite (points).
struct BMGlyphPlacement
{
    size_t index = 0;
    SGRect rect;
    SGPoint position;
};

// The glyphs of one text in index order (characters the font lacks and line feeds have none)
// and the text's content size in points.
struct BMFontLayout
{
    std::vector<BMGlyphPlacement> glyphs;
    SGSize contentSize;
};

// Lays the text out line by line from the top with the font's line height, offsets, advances
// and kerning (the first glyph kerned against 0xFFFF). pageSizePx, when not zero, clamps every
// cell to the page image so no sprite samples outside it.
BMFontLayout layoutBMFontText(const SGBMFontConfiguration& font, const std::u16string& text,
                              float contentScale, const SGPoint& imageOffset,
                              const SGSize& pageSizePx);

// The text with line feeds inserted (and the spaces before them trimmed) so that no line is
// wider than width, measured on the laid-out glyphs at the label's x scale. Words move whole
// to the next line; with lineBreakWithoutSpaces a word breaks before the first glyph that
// does not fit. A glyph wider than the line gets a line of its own. width ≤ 0: unchanged.
std::u16string wrapBMFontText(const std::u16string& text, const BMFontLayout& layout, float width,
                              float scaleX, bool lineBreakWithoutSpaces);

// Moves each line right to centre or right-align it within the layout's content width, the
// line's width taken up to its last glyph's right edge.
void alignBMFontLines(const std::u16string& text, BMFontLayout& layout, SGTextAlignment alignment);

} // namespace engine2d
