#include "core/text/freetype/FreeTypeTextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine2d;

namespace
{

struct DrawCase
{
    const char* name;
    const char* text;
    int sizePx;
    float strokeSize;
    bool hasShadow;
};

// The case drawn by the renderer onto a 160 × 60 canvas holding a pattern, so that the
// compositing over what was there shows too.
std::vector<unsigned char> drawn(FreeTypeTextRenderer& renderer, const DrawCase& c)
{
    constexpr int kWidth = 160;
    constexpr int kHeight = 60;
    std::vector<unsigned char> pixels(kWidth * kHeight * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        pixels[i] = static_cast<unsigned char>(i * 7 % 128);
    }
    TextPaint paint;
    paint.fill[0] = 1.0f;
    paint.fill[1] = 200.0f / 255.0f;
    paint.fill[2] = 0.0f;
    paint.hasStroke = c.strokeSize > 0.0f;
    paint.stroke[2] = 1.0f;
    paint.strokeSize = c.strokeSize;
    paint.hasShadow = c.hasShadow;
    paint.shadowOffsetX = 2.0f;
    paint.shadowOffsetY = -2.0f;
    paint.shadowBlur = 2.0f;
    TextCanvas canvas{pixels.data(), kWidth, kHeight};
    EXPECT_TRUE(renderer.draw(c.text, TextFont{"DejaVu Sans", c.sizePx}, paint, 4.0f, 4.0f, 150.0f,
                              TextHAlign::kLeft, canvas));
    return pixels;
}

} // namespace

// Glyphs rendered once are kept by face, size, glyph and outline width: a renderer that drew
// the same glyphs in other sizes, outlines and fonts before draws exactly what a new one does.
TEST(FreeTypeTextRenderer, KeptGlyphsDrawAsFreshlyRenderedOnes)
{
    const DrawCase cases[] = {
        {"plain", "Ag 0:17", 18, 0.0f, false},
        {"larger", "Ag 0:17", 24, 0.0f, false},
        {"outlined", "Ag 0:17", 24, 2.0f, false},
        {"wider outline", "Ag 0:17", 24, 3.0f, false},
        {"shadowed", "Ag 0:17", 18, 0.0f, true},
        {"fallback font", "Ag \xE4\xB8\xAD\xE6\x96\x87", 18, 1.0f, true},
        {"plain again", "gA 71:0", 18, 0.0f, false},
    };
    std::unique_ptr<FreeTypeTextRenderer> warm = FreeTypeTextRenderer::create();
    ASSERT_NE(warm, nullptr);
    for (const DrawCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> kept = drawn(*warm, c);
        std::unique_ptr<FreeTypeTextRenderer> fresh = FreeTypeTextRenderer::create();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(kept, drawn(*fresh, c));
        // The text left ink: the canvas is not the pattern alone.
        DrawCase empty = c;
        empty.text = "";
        EXPECT_NE(kept, drawn(*fresh, empty));
    }
}

// A plain fill is written glyph by glyph onto a clear canvas and composited through a coverage
// mask onto any other: both give the same pixels wherever the canvas was clear, with glyphs
// that overlap, are cut at the canvas edges or are placed in lines of a narrower box.
TEST(FreeTypeTextRenderer, PlainFillDrawsAlikeOnClearAndMarkedCanvases)
{
    struct Case
    {
        const char* name;
        const char* text;
        float left;
        float top;
        float width;
        TextHAlign align;
    };
    const Case cases[] = {
        {"overlapping glyphs", "O\xCC\xB8 /\xCC\xB8 fj", 4.0f, 4.0f, 150.0f, TextHAlign::kLeft},
        {"cut at the edges", "Wg 0:17", -7.0f, -6.0f, 150.0f, TextHAlign::kLeft},
        {"lines in a narrow box", "Ag\n0:17 wraps", 0.0f, 2.0f, 60.0f, TextHAlign::kCenter},
    };
    constexpr int kWidth = 120;
    constexpr int kHeight = 70;
    std::unique_ptr<FreeTypeTextRenderer> renderer = FreeTypeTextRenderer::create();
    ASSERT_NE(renderer, nullptr);
    TextPaint paint;
    paint.fill[1] = 200.0f / 255.0f;
    paint.fill[2] = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> clear(kWidth * kHeight * 4, 0);
        // One opaque texel in the far corner, which no text reaches, makes the canvas not clear.
        std::vector<unsigned char> marked = clear;
        const size_t marker = marked.size() - 4;
        std::fill(marked.begin() + static_cast<long>(marker), marked.end(), 255);
        for (std::vector<unsigned char>* pixels : {&clear, &marked})
        {
            TextCanvas canvas{pixels->data(), kWidth, kHeight};
            EXPECT_TRUE(renderer->draw(c.text, TextFont{"DejaVu Sans", 24}, paint, c.left, c.top,
                                       c.width, c.align, canvas));
        }
        ASSERT_EQ(std::vector<unsigned char>(marked.begin() + static_cast<long>(marker),
                                             marked.end()),
                  std::vector<unsigned char>(4, 255));
        std::fill(marked.begin() + static_cast<long>(marker), marked.end(), 0);
        EXPECT_EQ(clear, marked);
        EXPECT_NE(clear, std::vector<unsigned char>(clear.size(), 0));
    }
}

// The ink box names every pixel drawLayout paints, as placed in the canvas, wherever glyphs,
// outlines and shadows reach past the box: drawn with room all round, no painted pixel lies
// outside it, and a plain fill (whose glyph bitmaps FreeType crops to their ink, but for a
// blank edge row or column) fills it to a pixel on each side.
TEST(FreeTypeTextRenderer, InkBoxHoldsEveryPaintedPixel)
{
    struct Case
    {
        const char* name;
        const char* font;
        const char* text;
        float strokeSize;
        bool hasShadow;
        float shadowX;
        float shadowY;
        float shadowBlur;
        TextHAlign align;
    };
    const Case cases[] = {
        {"accents above the ascender", "C059-Italic", "\xC3\x80\xC3\x89\xC3\x8E", 0, false, 0, 0, 0,
         TextHAlign::kLeft},
        {"italic left of the pen", "C059-Italic", "H", 0, false, 0, 0, 0, TextHAlign::kLeft},
        {"two lines centred", "Carlito-BoldItalic", "\xC3\x89t\xC3\xA9\nfjord", 0, false, 0, 0, 0,
         TextHAlign::kCenter},
        {"outline", "NimbusSans-Bold", "\xC3\x8Elot", 3, false, 0, 0, 0, TextHAlign::kLeft},
        {"blurred shadow down right", "URWBookman-Demi", "\xC3\x80h", 0, true, 5, -4, 6,
         TextHAlign::kLeft},
        {"shadow up left with outline", "FreeSansBoldOblique", "\xC3\x89", 2, true, -6, 7, 0,
         TextHAlign::kRight},
    };
    constexpr int kRoom = 80;
    constexpr int kSide = 320;
    constexpr float kBoxWidth = 120.0f;
    std::unique_ptr<FreeTypeTextRenderer> renderer = FreeTypeTextRenderer::create();
    ASSERT_NE(renderer, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextPaint paint;
        paint.hasStroke = c.strokeSize > 0.0f;
        paint.strokeSize = c.strokeSize;
        paint.hasShadow = c.hasShadow;
        paint.shadowOffsetX = c.shadowX;
        paint.shadowOffsetY = c.shadowY;
        paint.shadowBlur = c.shadowBlur;
        const std::unique_ptr<TextLayout> layout =
            renderer->layout(c.text, TextFont{c.font, 56}, kBoxWidth);
        ASSERT_NE(layout, nullptr);
        TextInkBox ink;
        ASSERT_TRUE(renderer->inkBox(*layout, paint, 0.0f, 0.0f, kBoxWidth, c.align, ink));
        // Each case reaches past the box on some side.
        EXPECT_TRUE(ink.left < 0 || ink.top < 0 || ink.right > kBoxWidth ||
                    ink.bottom > layout->height)
            << ink.left << " " << ink.top << " " << ink.right << " " << ink.bottom;

        std::vector<unsigned char> pixels(kSide * kSide * 4, 0);
        TextCanvas canvas{pixels.data(), kSide, kSide};
        ASSERT_TRUE(renderer->drawLayout(*layout, paint, kRoom, kRoom, kBoxWidth, c.align, canvas));
        TextInkBox painted{kSide, kSide, 0, 0};
        for (int y = 0; y < kSide; ++y)
        {
            for (int x = 0; x < kSide; ++x)
            {
                if (pixels[(static_cast<size_t>(y) * kSide + x) * 4 + 3] != 0)
                {
                    painted = {std::min(painted.left, x - kRoom), std::min(painted.top, y - kRoom),
                               std::max(painted.right, x - kRoom + 1),
                               std::max(painted.bottom, y - kRoom + 1)};
                }
            }
        }
        ASSERT_FALSE(painted.isEmpty());
        EXPECT_LE(ink.left, painted.left);
        EXPECT_LE(ink.top, painted.top);
        EXPECT_GE(ink.right, painted.right);
        EXPECT_GE(ink.bottom, painted.bottom);
        if (!paint.hasStroke && !paint.hasShadow)
        {
            EXPECT_NEAR(ink.left, painted.left, 1);
            EXPECT_NEAR(ink.top, painted.top, 1);
            EXPECT_NEAR(ink.right, painted.right, 1);
            EXPECT_NEAR(ink.bottom, painted.bottom, 1);
        }
    }
}
