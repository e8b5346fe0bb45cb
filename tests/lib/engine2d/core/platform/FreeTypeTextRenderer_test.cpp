#include "core/platform/FreeTypeTextRenderer.h"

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
