#pragma once

#include "core/image/codecs/decoded_image.h"
#include "core/math/SGSize.h"
#include "core/text/font_definition.h"

namespace engine2d
{

// How many pixels a text picture reaches past its box on each side: as far as the ink of glyphs
// that rise above the font's ascender, lean left of the pen or spread their shadow out, or less
// than nothing where a picture cut to its ink stops inside the box.
struct TextPictureMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What a text picture drawn with margins holds: its box grown to take in the whole ink, or only
// the rows and columns the ink covers.
enum class TextPictureExtent
{
    kBoxAndInk,
    kInk,
};

// Draws text with the definition (sizes in pixels) into picture: premultiplied RGBA, rows from
// the top. The definition's dimensions request a box (0: as large as the text); its horizontal
// alignment places the lines in the box (left, centre, anything else right), its vertical one
// the text in a taller box. The font name is a family or a font file name (font_lookup.h); an
// unknown or unreadable name takes the system font. The shadow's y offset points up and its
// opacity is not used; a stroke outlines each glyph. The picture is the box made even plus 2
// pixels each way, plus room for the stroke and the shadow offset. With margins, ink that would
// fall outside that picture is kept: the picture grows on each side by what margins reports,
// the text staying where it is in the box; with the extent kInk it is cut to the ink's rows and
// columns instead (a text without ink gives a picture of no pixels). False, after logging, for
// no text, an unknown vertical alignment, no font, or a picture over the size limits; picture
// is then unusable. Main thread.
bool drawTextPicture(const char* text, const sgFontDefinition& definition, DecodedImage& picture,
                     TextPictureMargins* margins = nullptr,
                     TextPictureExtent extent = TextPictureExtent::kBoxAndInk);

// Size in pixels of text drawn with the font: lines split at line feeds and wrapped to the
// constraint's width (a dimension that is not positive is unbounded); the widest line and the
// sum of the line heights, rounded up. Zero when no font can be had. Main thread.
SGSize measureText(const char* text, const char* fontName, int fontSize, const SGSize& constraint);

} // namespace engine2d
