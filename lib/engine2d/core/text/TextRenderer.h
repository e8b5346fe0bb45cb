#pragma once

#include "core/file_io/ByteBuffer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine2d
{

// A font as callers name it and a size in pixels. The name is a path to a font file (used
// when it can be opened), else a PostScript or family name; of a path that cannot be opened
// only the last component without its extension counts.
struct TextFont
{
    std::string name;
    int sizePx = 0;
};

// How drawn text is painted: fill colour, an optional outline around each glyph and an
// optional drop shadow under the whole text. Colours are 0..1; sizes and offsets in pixels,
// the shadow's y offset pointing up.
struct TextPaint
{
    float fill[3] = {1.0f, 1.0f, 1.0f};
    bool hasStroke = false;
    float stroke[3] = {0.0f, 0.0f, 0.0f};
    float strokeSize = 0.0f;
    bool hasShadow = false;
    float shadowOffsetX = 0.0f;
    float shadowOffsetY = 0.0f;
    float shadowBlur = 0.0f;
};

// Horizontal placement of each line inside the box it is drawn in.
enum class TextHAlign
{
    kLeft,
    kCenter,
    kRight,
};

// Premultiplied RGBA pixels, rows from the top, that text is drawn onto.
struct TextCanvas
{
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Every pixel is 0, as in a picture just cleared: the renderer need not look.
    bool isClear = false;
};

// A rectangle of canvas pixels, right and bottom excluded: where drawn text puts ink. Glyphs
// may reach past the box they are laid out in (accents above the ascender, italics left of
// the pen), so its sides may lie outside the canvas.
struct TextInkBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const
    {
        return right <= left || bottom <= top;
    }
};

// Text laid out by a renderer, with the size of its lines in pixels: the widest line and the
// height of all lines. Only the renderer that made it draws it.
struct TextLayout
{
    virtual ~TextLayout() = default;

    float width = 0.0f;
    float height = 0.0f;
};

// A face of the renderer's font store, held by callers that keep glyphs of their own (the game
// UI's glyph atlases). Opaque; it lives as long as the renderer.
struct FontFace;

// A face's metrics at one size in whole pixels (rounded down).
struct FontFaceMetrics
{
    long ascender = 0;
    long descender = 0;
    long maxAdvance = 0;
};

// A glyph rendered at one size, in whole pixels (rounded down): its advance, where its bitmap's
// top-left pixel sits from the pen on the baseline (up is positive), and the bitmap, pitch bytes
// a row (one bit a pixel when isMono), copied out of the renderer. No pixels when the glyph has
// no ink.
struct RenderedGlyph
{
    long advance = 0;
    long left = 0;
    long top = 0;
    int width = 0;
    int rows = 0;
    int pitch = 0;
    bool isMono = false;
    std::vector<unsigned char> pixels;
};

// Lays out and rasterises text for the engine: lines break at line feeds and wrap at spaces
// (or anywhere in a word too long for the line, and between ideographs), glyphs missing from
// the named font come from a fallback font covering Chinese. Main thread; calls are
// serialised, so a loader thread may measure too.
class TextRenderer
{
public:
    virtual ~TextRenderer() = default;

    // The platform's renderer, made on first use; null, after logging, when it cannot start.
    static TextRenderer* shared();

    // Registers the font files in folder and its sub-folders as the program's own fonts, so
    // their family and PostScript names find them. A folder registered before is not read
    // again. False, after logging, when it cannot be read.
    virtual bool addFontFolder(const std::string& folder) = 0;

    // Opens a font file that lives in no folder of the disk (an entry of a mounted pak) from
    // the bytes read gives, so that name finds it. Once bytes have been read for a name, it
    // keeps what they gave: read is not called for it again. False, after logging, when the
    // bytes are no font; false when read gives none.
    virtual bool addFontData(const std::string& name, const std::function<ByteBuffer()>& read) = 0;

    // Whether some font (the named one or the system font) can be had at that size.
    virtual bool hasFont(const TextFont& font) = 0;

    // The face text in that font is drawn with (the system font when the name finds nothing):
    // one name gives one face to every caller. Null when no font can be had.
    virtual FontFace* faceFor(const TextFont& font) = 0;
    // The face's metrics at sizePx. False when the face cannot take that size.
    virtual bool faceMetrics(FontFace* face, int sizePx, FontFaceMetrics& metrics) = 0;
    // The face's glyph for the code point; 0, the face's missing-glyph shape, when it has none.
    virtual unsigned int glyphIndexOf(FontFace* face, char32_t code) = 0;
    // Renders the face's glyph of that index at sizePx, filled. False when the face cannot take
    // the size or the glyph cannot be loaded or rendered.
    virtual bool renderGlyph(FontFace* face, int sizePx, unsigned int index,
                             RenderedGlyph& glyph) = 0;

    // Width of the widest line and the height of all lines, in pixels, with lines wrapped to
    // maxWidth. False when no font can be had.
    virtual bool measure(const std::string& text, const TextFont& font, float maxWidth,
                         float& width, float& height) = 0;

    // Draws the text into the box (left, top, width) of the canvas, lines wrapped to the box
    // width and placed by align, the first line's top at the box top. What falls outside the
    // canvas is cut. False when no font can be had.
    virtual bool draw(const std::string& text, const TextFont& font, const TextPaint& paint,
                      float left, float top, float width, TextHAlign align, TextCanvas& canvas) = 0;

    // The text laid out as measure does, kept for drawLayout: a picture sized from the
    // measurement is drawn without laying the text out twice. Null when no font can be had.
    virtual std::unique_ptr<TextLayout> layout(const std::string& text, const TextFont& font,
                                               float maxWidth) = 0;

    // Draws a layout of this renderer as draw draws its text, with the pixels draw gives: the
    // lines are wrapped again only when the box width could break them elsewhere (a width
    // other than the layout's, narrower than its lines or with some line wrapped). False when
    // no font can be had.
    virtual bool drawLayout(const TextLayout& layout, const TextPaint& paint, float left,
                            float top, float width, TextHAlign align, TextCanvas& canvas) = 0;

    // The pixels drawLayout with the same arguments would paint on a canvas large enough:
    // every glyph's bitmap, its outline's, and the shadow's reach. Empty when nothing shows.
    // False when no font can be had.
    virtual bool inkBox(const TextLayout& layout, const TextPaint& paint, float left, float top,
                        float width, TextHAlign align, TextInkBox& box) = 0;
};

} // namespace engine2d
