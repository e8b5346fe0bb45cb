#pragma once

#include "core/text/freetype/FreeTypeGlyphs.h"
#include "core/text/freetype/FreeTypeLayout.h"
#include "core/text/TextRenderer.h"

#include <cstdint>
#include <vector>

namespace engine2d
{

// Paints laid-out lines onto canvases: the glyphs' fill and outline as one premultiplied
// layer over a drop shadow, composited in integers over what the canvas holds. Keeps its
// coverage masks and the texels of the last plain fill between texts, so that drawing a text
// allocates nothing. Not thread-safe.
class TextCompositor
{
public:
    TextCompositor(FT_Library library, FreeTypeGlyphs& glyphs);

    // Draws the lines into the box (left, top, width) of the canvas, as TextRenderer::draw
    // describes.
    void drawLines(const std::vector<LaidLine>& lines, const TextFont& font,
                   const TextPaint& paint, float left, float top, float width, TextHAlign align,
                   TextCanvas& canvas);

    // The pixels drawLines paints with the same arguments, wherever they fall.
    TextInkBox inkOf(const std::vector<LaidLine>& lines, const TextFont& font,
                     const TextPaint& paint, float left, float top, float width, TextHAlign align);

private:
    // The placement and paint of one drawLines call.
    struct Drawing;

    // Fills the masks with the coverage of the glyphs and their outlines, or, given the
    // texels of a plain fill over a clear canvas, writes the glyphs straight into it.
    void paintGlyphs(const Drawing& drawing, const std::uint32_t* plainTexels, TextCanvas& canvas);
    // The shadow's share of each pixel's alpha, in the layer's units, from the masks.
    std::vector<std::uint32_t> shadowShares(const Drawing& drawing, int canvasWidth,
                                            int canvasHeight) const;
    // Composites the masks' layer over the shadow's shares and the canvas.
    void compositeLayer(const TextPaint& paint, const std::vector<std::uint32_t>& shadowAlpha,
                        TextCanvas& canvas) const;
    // The texel a fill of that colour leaves on a clear pixel at each coverage, what the sums
    // of compositeLayer reduce to there. Made again only when the colour changes.
    const std::uint32_t* fillOverClearTable(const std::uint32_t (&fill)[3]);

    FT_Library m_library;
    FreeTypeGlyphs& m_glyphs;
    std::vector<std::uint8_t> m_fillMask;
    std::vector<std::uint8_t> m_strokeMask;
    // fillOverClearTable's table and its colour (none at first).
    std::uint32_t m_fillOverClear[256] = {};
    std::uint32_t m_fillOverClearColor = 0xFFFFFFFFu;
};

} // namespace engine2d
