/*
 * Follows text from bytes to pixels: decoding UTF-8, placing glyph boxes along a running width,
 * breaking lines, aligning them in a padded block and rendering them. The first fixture reads back
 * the quads a text writes to its layer's buffer; the second puts a font file in the bundle and
 * measures lit pixels, in one test against FreeType's own rendering. Many expected positions are
 * built from the font's own advances and boxes, so they follow the font in use. Glyphs need the UI
 * manager's init to have run, and one test covers text made after uninit.
 */
#include "gui/text/LabelImage.h"

#include "gui/font/FontCache.h"
#include "gui/graphic/buffer/CBuffer.h"
#include "sources/gui/gui_fixture.h"
#include "gui/text/TextImage.h"
#include "gui/text/utf8_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using gui::Block;
using gui::LabelImage;

namespace
{

TEST(Utf8Text, DecodesEveryCharacterAndReplacesBadBytes)
{
    // The wide text is checked even when ok is false, because a bad byte is replaced and decoding
    // goes on.
    struct Case
    {
        const char* name;
        // A std::string with an explicit length can carry a zero byte, which a plain literal would
        // end at.
        std::string bytes;
        std::wstring wide;
        bool ok;
    };
    // Needs a wchar_t wider than 16 bits; otherwise the cast would cut the value to 0xF600.
    const wchar_t smile = static_cast<wchar_t>(0x1F600);
    // A sequence cut off by the end or by a zero is dropped and still counts as success; a byte
    // that cannot belong where it stands gives U+FFFD and failure. F7 BF BF BF would decode to
    // 0x1FFFFF, above 0x10FFFF, and becomes a single replacement. Literals are split where the
    // next letter, such as b or A, would be read as part of the hex escape.
    const Case cases[] = {
        {"ascii", "Ab1", L"Ab1", true},
        {"two bytes", "\xC3\xA9", L"\u00E9", true},
        {"three bytes", "\xE4\xB8\xAD\xE6\x96\x87", L"\u4E2D\u6587", true},
        {"four bytes keep the text", "a\xF0\x9F\x98\x80" "b", std::wstring(L"a") + smile + L"b",
         true},
        {"stray continuation", "a\x80" "z", L"a\uFFFDz", false},
        {"lead byte without its continuation", "\xE4" "Az", L"\uFFFDAz", false},
        {"no lead byte of five", "a\xF8" "z", L"a\uFFFDz", false},
        {"past the last code point", "\xF7\xBF\xBF\xBF" "z", L"\uFFFDz", false},
        {"cut at the end", "a\xE4\xB8", L"a", true},
        {"cut four-byte", "a\xF0\x9F\x98", L"a", true},
        {"cut two-byte", std::string("a\xC3", 2), L"a", true},
        {"zero inside a sequence", std::string("a\xE4\0\xAD", 4), L"a", true},
        {"zero ends the text", std::string("a\0b", 3), L"a", true},
        {"empty", "", L"", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gui_test::LogLines log;
        // Old contents show that the result overwrites the string, also when the input is empty.
        std::wstring wide = L"old";
        EXPECT_EQ(gui::utf8ToWide(c.bytes, wide), c.ok);
        EXPECT_EQ(wide, c.wide);
        EXPECT_EQ(log.contains("invalid byte"), !c.ok) << log.text();
    }
    EXPECT_EQ(gui::wideToUtf8(std::wstring(L"a\u00E9\u4E2D") + smile),
              "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    // 0x110000 is one past the last code point and yields no bytes at all.
    EXPECT_EQ(gui::wideToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "");
}

class TextImageTest : public gui_test::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        gui::UIManager::sharedManager()->init(gui_test::kCjkFont);
    }

    // Asks the same cache the text images draw from, so expected widths follow the installed font.
    static int advanceOf(wchar_t c, int size)
    {
        return gui::UIManager::sharedManager()->getFontCache(size)->getAdvance(
            static_cast<unsigned int>(c), size);
    }

    // The glyph quads a label draws: each quad's top-left corner.
    std::vector<std::pair<float, float>> drawnCorners(gui::ITextImage* text)
    {
        // The layer is never uploaded or drawn; the quads are read straight from its buffer.
        gui::RenderLayer* layer = makeLayer();
        layer->begin();
        text->drawTo(layer, nullptr);
        gui::IFontCache* cache = gui::UIManager::sharedManager()->getFontCache(text->getFontSize());
        // The buffer is looked up by the font cache's texture, so quads drawn with another texture
        // would not be among the corners.
        auto* buffer = static_cast<gui::CBuffer*>(layer->getBuffer(cache->getTexture()));
        std::vector<std::pair<float, float>> corners;
        for (int q = 0; q < buffer->getVertexCount() / 4; ++q)
        {
            // A quad takes four vertices with its top-left corner last: quad 1 is vertices 4 to 7,
            // and its corner is vertex 7.
            const gui::UIVertex& topLeft = buffer->getVertexData()[q * 4 + 3];
            corners.emplace_back(topLeft.x, topLeft.y);
        }
        layer->release();
        return corners;
    }

    // Acquires the glyph only to have its box filled in, then gives the returned reference back at
    // once; the box is a copy and outlives it.
    static Block boxOf(wchar_t c, int size)
    {
        gui::Atlasmap atlas;
        Block box;
        int advance = 0;
        gui::UIManager::sharedManager()
            ->getFontCache(size)
            ->acquireGlyph(static_cast<unsigned int>(c), size, atlas, box, advance)
            ->releaseRef();
        return box;
    }
};

TEST_F(TextImageTest, OneRowOfGlyphsAtTheRunningWidth)
{
    gui::TextImage* text = gui::TextImage::create();
    EXPECT_EQ(text->getFontSize(), 24);
    text->setText(std::string("AB 12\t"));
    const std::vector<Block>& boxes = text->getBoxes();
    ASSERT_EQ(boxes.size(), 6u);
    const int a = advanceOf('A', 24);
    const int b = advanceOf('B', 24);
    // The space advances as the font's space and has no glyph; the digits follow.
    const int space = advanceOf(' ', 24);
    EXPECT_GT(space, 0);
    EXPECT_FLOAT_EQ(boxes[2].width, 0.0f);
    EXPECT_FLOAT_EQ(boxes[3].x, static_cast<float>(a + b + space) + boxOf('1', 24).x);
    // The last 48 units are the tab's at font size 24. Counting the advance of 1 twice relies on 1
    // and 2 being equally wide in the font.
    EXPECT_EQ(text->getLineWidth(), a + b + space + 2 * advanceOf('1', 24) + 48);
    EXPECT_EQ(text->getText(), "AB 12\t");

    text->setBlock({10.6f, 20.0f, 0, 0});
    const auto corners = drawnCorners(text);
    // The space and the tab have boxes but no quads, so six boxes give four corners.
    ASSERT_EQ(corners.size(), 4u); // A, B, 1, 2
    // The block's x of 10.6 loses its fraction before the glyphs are placed.
    EXPECT_FLOAT_EQ(corners[0].first, 10.0f + boxes[0].x);
}

TEST_F(TextImageTest, LinesBreakBetweenWordsNumbersAndAnyCJKCharacter)
{
    const int w = advanceOf(L'\u4E2D', 24);
    struct Case
    {
        const char* name;
        std::wstring text;
        float width;
        // The characters of each line, with the line feed kept at the end of the line it closes.
        // Text that fits on one line is expected to give no line entries at all.
        std::vector<std::wstring> lines;
    };
    const std::wstring longWord = L"abcdefghijklmnopqrstuvwxyz";
    // Room for two and a half CJK characters puts two on a line and leaves the fifth alone. For
    // abc123 the width is too small for all six characters, so the break falls between the letters
    // and the digits.
    const Case cases[] = {
        {"word wider than the label", longWord, 100, {longWord}},
        {"CJK breaks anywhere",
         L"\u4E2D\u6587\u5B57\u4F53\u6D4B",
         static_cast<float>(2 * w + w / 2),
         {L"\u4E2D\u6587", L"\u5B57\u4F53", L"\u6D4B"}},
        {"letters and digits hold together",
         L"abc123",
         static_cast<float>(advanceOf('a', 24) * 3 + 2),
         {L"abc", L"123"}},
        {"two line feeds", L"a\n\nb", 500, {L"a\n", L"\n", L"b"}},
        {"trailing line feed", L"a\n", 500, {L"a\n"}},
        {"fits on one line", L"ab", 500, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LabelImage* label = LabelImage::create();
        label->setBlock({0, 0, c.width, 100});
        label->setText(c.text);
        std::vector<std::wstring> lines;
        for (const LabelImage::Line& line : label->getLines())
        {
            std::wstring characters;
            // Lines and segments both include their last index, hence <= here and + 1 below: a
            // segment from 2 to 4 has three characters.
            for (int s = line.first; s <= line.last; ++s)
            {
                const LabelImage::Segment& segment =
                    label->getSegments()[static_cast<std::size_t>(s)];
                characters +=
                    c.text.substr(static_cast<std::size_t>(segment.first),
                                  static_cast<std::size_t>(segment.last - segment.first + 1));
            }
            lines.push_back(characters);
        }
        EXPECT_EQ(lines, c.lines);
    }

    // The unbreakable word widens the label's inner width.
    LabelImage* label = LabelImage::create();
    label->setBlock({0, 0, 100, 100});
    label->setText(longWord);
    EXPECT_FLOAT_EQ(label->getInnerBlock().width, static_cast<float>(label->getLineWidth()));
    // A smaller block keeps the wider inner width.
    label->setBlock({0, 0, 50, 100});
    EXPECT_FLOAT_EQ(label->getInnerBlock().width, static_cast<float>(label->getLineWidth()));
}

TEST_F(TextImageTest, LinesAreAlignedInThePaddedBlock)
{
    LabelImage* label = LabelImage::create();
    label->setFontSize(20, false);
    label->setHAlign(gui::ha_left);
    label->setVAlign(gui::va_middle);
    // The order is left, right, top, bottom, so 200 by 110 loses 4 on the left and 10 at the top.
    label->setPadding(4, 0, 10, 0, false);
    label->setBlock({0, 0, 200, 110});
    label->setText(L"\u4E2D\n\u4E2D");
    ASSERT_EQ(label->getLines().size(), 2u);
    const Block box = boxOf(L'\u4E2D', 20);
    const auto corners = drawnCorners(label);
    ASSERT_EQ(corners.size(), 2u);
    // Inner block (4, 10, 196, 100): 40 units of text start 30 below its top.
    EXPECT_FLOAT_EQ(corners[0].first, 4.0f + box.x);
    // The centred text starts at 10 + (100 - 40) / 2 = 40, and the second line sits one line
    // height of 20 below.
    EXPECT_FLOAT_EQ(corners[0].second, 40.0f + box.y);
    EXPECT_FLOAT_EQ(corners[1].second, 60.0f + box.y);

    label->setHAlign(gui::ha_right);
    label->setVAlign(gui::va_bottom);
    const auto right = drawnCorners(label);
    const int w = advanceOf(L'\u4E2D', 20);
    // There is no right padding, so the line ends at 200; its start is cut to a whole unit before
    // the glyph's own offset is added.
    EXPECT_FLOAT_EQ(right[0].first, static_cast<float>(static_cast<int>(200.0f - w)) + box.x);
    // The block ends at 110, so the last line of 20 starts at 90.
    EXPECT_FLOAT_EQ(right[1].second, 90.0f + box.y);
    // Two lines of 20 plus the top padding of 10.
    EXPECT_EQ(label->getTextHeight(0), 50);

    // With the height following the text: three lines of 20 in 50 grow by 10.
    LabelImage* growing = LabelImage::create();
    growing->setFontSize(20, false);
    growing->setResizable(true);
    growing->setBlock({0, 0, 200, 50});
    growing->setText(L"a\nb\nc");
    // The corners are not used; the growth is read after the label has been drawn once.
    drawnCorners(growing);
    EXPECT_EQ(growing->getDeltaH(0), 10);
    EXPECT_FLOAT_EQ(growing->getInnerBlock().height, 60.0f);
}

TEST_F(TextImageTest, ChineseAndLatinTextIsDrawn)
{
    LabelImage* label = LabelImage::create();
    label->setFontSize(30, false);
    label->setHAlign(gui::ha_left);
    label->setVAlign(gui::va_top);
    label->setColor({255, 255, 255, 255});
    label->setColor2({255, 255, 255, 255});
    label->setBlock({0, 0, 128, 128});
    label->setText(std::string("\xE4\xB8\xAD\xE6\x96\x87\nLatin"));
    gui::RenderLayer* layer = makeLayer();
    layer->begin();
    label->drawTo(layer, nullptr);
    layer->upload();
    layer->draw();
    saveFrame("gui_label_cjk_latin");

    // Lit pixels in the first line (top 30 rows) and in the second.
    std::vector<uint8_t> frame;
    ASSERT_TRUE(surface().readFrame(frame));
    int firstLine = 0;
    int secondLine = 0;
    for (int y = 0; y < 128; ++y)
    {
        for (int x = 0; x < 128; ++x)
        {
            // Four bytes make a pixel, and for white text the first channel alone tells how lit it
            // is.
            if (frame[(static_cast<std::size_t>(y) * 128 + x) * 4] > 128)
            {
                (y < 30 ? firstLine : secondLine) += 1;
            }
        }
    }
    // A low bar against the 3840 pixels of the top 30 rows: it shows that glyphs were drawn, not
    // that their shapes are right.
    EXPECT_GT(firstLine, 100);
    EXPECT_GT(secondLine, 100);
    layer->release();
}

TEST_F(TextImageTest, CloneKeepsTheLooksButNotTheText)
{
    LabelImage* label = LabelImage::create();
    label->setColor2({9, 8, 7, 6});
    label->setOutline(true);
    label->setPadding(1, 2, 3, 4, false);
    label->setText(L"text");
    auto* clone = static_cast<LabelImage*>(label->newClone());
    EXPECT_EQ(clone->getColor2(), (gui::Color{9, 8, 7, 6}));
    EXPECT_TRUE(clone->getOutline());
    int left = 0, right = 0, top = 0, bottom = 0;
    clone->getPadding(left, right, top, bottom);
    // The four paddings differ, so getting 4 also shows that the bottom one was not swapped with
    // another side.
    EXPECT_EQ(bottom, 4);
    EXPECT_EQ(clone->getText(), "");
    // newClone hands the caller a reference to give back, unlike create, whose results these tests
    // do not release.
    clone->release();
}

TEST_F(TextImageTest, OutlinedGlyphsDrawFourCopiesFirst)
{
    gui::TextImage* text = gui::TextImage::create();
    text->setOutline(true);
    text->setEffectColor({1, 2, 3, 255});
    text->setColor({10, 0, 0, 255});
    text->setColor2({20, 0, 0, 255});
    text->setText(std::string("A"));
    gui::RenderLayer* layer = makeLayer();
    layer->begin();
    text->drawTo(layer, nullptr);
    auto* buffer = static_cast<gui::CBuffer*>(
        layer->getBuffer(gui::UIManager::sharedManager()->getFontCache(24)->getTexture()));
    // Five quads of four vertices: four copies in the effect colour, then the glyph, which lands
    // on top because it is drawn last.
    ASSERT_EQ(buffer->getVertexCount(), 20);
    EXPECT_EQ(buffer->getVertexData()[0].color, (gui::Color{1, 2, 3, 255}));
    // The glyph itself: lower corners in the image colour, upper ones in the second.
    EXPECT_EQ(buffer->getVertexData()[16].color.r, 10);
    EXPECT_EQ(buffer->getVertexData()[19].color.r, 20);
    layer->release();
}

TEST_F(TextImageTest, TextBeforeInitLaysOutAndDrawsNothing)
{
    gui::UIManager::sharedManager()->uninit();
    LabelImage* label = LabelImage::create();
    label->setBlock({0, 0, 100, 100});
    label->setText(L"\u4E2D a");
    gui::TextImage* text = gui::TextImage::create();
    text->setText(std::string("abc"));
    gui::RenderLayer* layer = makeLayer();
    // In place before anything is drawn, so an element draw issued for either text would be
    // counted.
    gui_test::GLCallCounter calls;
    layer->begin();
    label->drawTo(layer, nullptr);
    text->drawTo(layer, nullptr);
    layer->upload();
    layer->draw();
    EXPECT_EQ(calls.drawElements(), 0);
    layer->release();
}

// Text over a TTF shipped in the bundle (a copy of DejaVu Sans in the test's folder), drawn
// white on black and probed by its ink.
class BundledFontTextTest : public gui_test::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The subfolder must exist before the font is written into it.
        folder.makeFolder("fonts");
        useBundledFont(gui_test::kLatinFont, "fonts/DejaVuSans.ttf");
    }

    // Copies the font file into the bundle under name and makes it the UI font.
    void useBundledFont(const char* file, const char* name)
    {
        // Opened as binary so the font's bytes arrive unchanged. A file that cannot be opened
        // gives an empty vector here, not an error.
        std::ifstream source(file, std::ios::binary);
        folder.write(name, std::vector<uint8_t>(std::istreambuf_iterator<char>(source), {}));
        // Can run again within a test: the serif test calls it after SetUp has installed the sans
        // face, and the later name becomes the font.
        gui::UIManager::sharedManager()->init(name);
    }

    // Serves both text classes through the setters they share. Both colours are set because the
    // lower corners take the first and the upper ones the second; a darker second colour would
    // push the glyph tops below the ink threshold.
    template <typename Image>
    static Image* whiteText(const char* text, int size, const Block& block)
    {
        Image* image = Image::create();
        image->setFontSize(size, false);
        image->setColor({255, 255, 255, 255});
        image->setColor2({255, 255, 255, 255});
        image->setBlock(block);
        image->setText(std::string(text));
        return image;
    }

    // Draws the images on a cleared frame and returns it, rows top-down.
    std::vector<uint8_t> drawFrame(const std::vector<gui::IImage*>& images)
    {
        // Some tests draw several frames on one surface; without the clear, ink from the earlier
        // ones would be measured again.
        glClear(GL_COLOR_BUFFER_BIT);
        gui::RenderLayer* layer = makeLayer();
        layer->begin();
        for (gui::IImage* image : images)
        {
            image->drawTo(layer, nullptr);
        }
        layer->upload();
        layer->draw();
        // The layer can go before the read, since its pixels are already on the surface.
        layer->release();
        std::vector<uint8_t> frame;
        EXPECT_TRUE(surface().readFrame(frame));
        return frame;
    }

    // All four bounds are inclusive, so a height is bottom - top + 1. Four values of -1 mean that
    // no lit pixel was found.
    struct Ink
    {
        int left = -1;
        int right = -1;
        int top = -1;
        int bottom = -1;
    };

    // The lit pixels of the frame between columns [from, to), above row rowEnd (all rows
    // when negative).
    Ink inkOf(const std::vector<uint8_t>& frame, int from, int to, int rowEnd = -1)
    {
        const int width = surface().getPixelWidth();
        const int rows = rowEnd < 0 ? surface().getPixelHeight() : rowEnd;
        Ink ink;
        for (int y = 0; y < rows; ++y)
        {
            for (int x = from; x < to; ++x)
            {
                // On white over black, 128 stands for about half coverage, the same limit
                // freeTypeGlyph uses, so the two kinds of ink can be compared.
                if (frame[(static_cast<std::size_t>(y) * width + x) * 4] < 128)
                {
                    continue;
                }
                // Left and top need the test for a first hit, because a minimum with the starting
                // -1 would stay at -1; right and bottom only grow.
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = ink.top < 0 ? y : std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        return ink;
    }
};

TEST_F(BundledFontTextTest, CapitalsDigitsAndSmallLettersShareTheBaselineUnclipped)
{
    ASSERT_TRUE(resizeSurface(256, 128));
    for (int size : {28, 56})
    {
        SCOPED_TRACE(size);
        const char* texts[] = {"H", "x", "1"};
        std::vector<gui::IImage*> images;
        for (int i = 0; i < 3; ++i)
        {
            // Each text starts 10 units into a column of its own, at 10, 90 and 170, so the three
            // inks can be measured apart.
            images.push_back(whiteText<gui::TextImage>(texts[i], size, {10.0f + 80 * i, 20, 0, 0}));
        }
        const std::vector<uint8_t> frame = drawFrame(images);
        const Ink capital = inkOf(frame, 0, 80);
        const Ink small = inkOf(frame, 80, 160);
        const Ink digit = inkOf(frame, 160, 240);
        // Three empty inks would otherwise agree on a baseline of -1.
        ASSERT_GE(capital.bottom, 0);
        EXPECT_NEAR(small.bottom, capital.bottom, 1);
        EXPECT_NEAR(digit.bottom, capital.bottom, 1);
        // Capitals stand 0.73 of the size tall in this face: the whole of them is drawn.
        EXPECT_GE(capital.bottom - capital.top + 1, size * 7 / 10);
        EXPECT_GE(digit.bottom - digit.top + 1, size * 7 / 10);
    }
}

// FreeType's own rendering of a glyph at a size: its advance, the line's ascender, and its ink
// (coverage of at least half) relative to the pen and the baseline, y down.
struct FreeTypeGlyph
{
    int advance = 0;
    int ascender = 0;
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

// When the size or the glyph cannot be loaded, the result keeps right at -1, which the caller
// checks before using the other fields.
FreeTypeGlyph freeTypeGlyph(FT_Face face, unsigned int codePoint, int size)
{
    FreeTypeGlyph glyph;
    // A width of 0 tells FreeType to use the height for both directions.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0 ||
        FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0)
    {
        return glyph;
    }
    const FT_GlyphSlot slot = face->glyph;
    // FreeType gives these in 64ths of a pixel, so shifting by 6 leaves whole pixels: 1280 becomes
    // 20.
    glyph.advance = static_cast<int>(slot->advance.x >> 6);
    glyph.ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    bool hasInk = false;
    for (unsigned int row = 0; row < slot->bitmap.rows; ++row)
    {
        for (unsigned int col = 0; col < slot->bitmap.width; ++col)
        {
            // Rows are pitch bytes apart, which may be more than the bitmap's width.
            if (slot->bitmap.buffer[row * slot->bitmap.pitch + col] < 128)
            {
                continue;
            }
            const int x = slot->bitmap_left + static_cast<int>(col);
            // bitmap_top counts upwards from the baseline, so with a top of 20 the first row lies
            // at -20.
            const int y = static_cast<int>(row) - slot->bitmap_top;
            // A flag marks the first hit here because left and top can be negative for real ink,
            // so -1 cannot stand for none.
            glyph.left = hasInk ? std::min(glyph.left, x) : x;
            glyph.right = hasInk ? std::max(glyph.right, x) : x;
            glyph.top = hasInk ? std::min(glyph.top, y) : y;
            glyph.bottom = std::max(glyph.bottom, y);
            hasInk = true;
        }
    }
    return glyph;
}

TEST_F(BundledFontTextTest, WideCapitalsAndAccentsOfASerifBoldFaceAreDrawnWhole)
{
    const char* serifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    // Replaces the face installed by SetUp. The reference face below is opened from the same
    // source file, so both renderings use the same outlines.
    useBundledFont(serifBold, "fonts/DejaVuSerif-Bold.ttf");
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, serifBold, 0, &face), 0);

    // W, Zhe, Sha, Yu, Shcha, then E acute, A ring and N tilde.
    const unsigned int capitals[] = {0x57, 0x416, 0x428, 0x42E, 0x429, 0xC9, 0xC5, 0xD1};
    constexpr int kSpacing = 90;
    constexpr int kTop = 10;
    // Eight columns of 90 pixels, one for each capital.
    ASSERT_TRUE(resizeSurface(kSpacing * 8, 100));
    for (int size : {28, 56})
    {
        std::vector<gui::IImage*> images;
        for (int i = 0; i < 8; ++i)
        {
            auto* text = gui::TextImage::create();
            text->setFontSize(size, false);
            text->setColor({255, 255, 255, 255});
            text->setColor2({255, 255, 255, 255});
            text->setBlock({static_cast<float>(kSpacing * i + 10), kTop, 0, 0});
            text->setText(std::wstring(1, static_cast<wchar_t>(capitals[i])));
            images.push_back(text);
        }
        const std::vector<uint8_t> frame = drawFrame(images);
        for (int i = 0; i < 8; ++i)
        {
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << capitals[i] << std::dec
                                            << " at " << size << " px");
            const FreeTypeGlyph expected = freeTypeGlyph(face, capitals[i], size);
            // Stops here if FreeType produced no ink, as there would be nothing to compare with.
            ASSERT_GE(expected.right, 0);
            EXPECT_EQ(static_cast<gui::TextImage*>(images[i])->getLineWidth(), expected.advance);
            // The glyph's ink where FreeType puts it: the pen at the block's corner, the
            // baseline at the ascender below the block's top, so accents stay in the box.
            const int penX = kSpacing * i + 10;
            const int baseline = kTop + expected.ascender;
            // Only this glyph's column is searched; ink spilling over from a neighbour would count
            // as its own.
            const Ink ink = inkOf(frame, kSpacing * i, kSpacing * (i + 1));
            EXPECT_NEAR(ink.left, penX + expected.left, 1);
            EXPECT_NEAR(ink.right, penX + expected.right, 1);
            EXPECT_NEAR(ink.top, baseline + expected.top, 1);
            EXPECT_NEAR(ink.bottom, baseline + expected.bottom, 1);
            EXPECT_GE(ink.top, kTop);
        }
        // Failures add up over the whole test, so one at size 28 also saves the frame for 56.
        if (HasFailure())
        {
            saveFrame("gui_serif_bold_capitals_" + std::to_string(size));
        }
    }
    // The face goes first, because closing the library also frees the faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST_F(BundledFontTextTest, LabelsMeasureAsWideAsTheyDraw)
{
    ASSERT_TRUE(resizeSurface(256, 64));
    LabelImage* left = whiteText<LabelImage>("Deal again", 28, {0, 0, 250, 40});
    left->setHAlign(gui::ha_left);
    LabelImage* right = whiteText<LabelImage>("Deal again", 28, {0, 0, 250, 40});
    right->setHAlign(gui::ha_right);
    // The two labels share a block, so each is drawn in its own frame to keep their inks apart.
    const Ink leftInk = inkOf(drawFrame({left}), 0, 256);
    const Ink rightInk = inkOf(drawFrame({right}), 0, 256);
    // Moving the text by the room its measured width leaves moves its ink by exactly that.
    EXPECT_EQ(rightInk.left - leftInk.left, 250 - left->getLineWidth());
    EXPECT_EQ(left->getTextWidth(0), left->getLineWidth());
    // The search runs to column 256, beyond the block's edge at 250, so overflowing ink would be
    // found.
    EXPECT_LT(rightInk.right, 250);
}

TEST_F(BundledFontTextTest, EmojiKeepTheirTextAndDrawAMissingGlyphShape)
{
    // "a", U+1F680 (a rocket, not in the face), a heart with its emoji selector, "b".
    const char* chat = "a\xF0\x9F\x9A\x80\xE2\x9D\xA4\xEF\xB8\x8F" "b";
    gui::TextImage* text = whiteText<gui::TextImage>(chat, 24, {4, 4, 0, 0});
    EXPECT_EQ(text->getText(), chat);
    // One box for each code point, the selector included, though the text takes 12 bytes.
    ASSERT_EQ(text->getBoxes().size(), 5u);
    const Block& rocket = text->getBoxes()[1];
    EXPECT_GT(rocket.width, 0.0f);
    EXPECT_FLOAT_EQ(text->getBoxes()[3].width, 0.0f); // the selector draws nothing

    LabelImage* label = whiteText<LabelImage>(chat, 24, {4, 40, 120, 30});
    label->setHAlign(gui::ha_left);
    EXPECT_EQ(label->getText(), chat);
    // Both classes must agree on the width, placeholder and empty selector included.
    EXPECT_EQ(label->getLineWidth(), text->getLineWidth());
    // Ink all along the line, the rocket's box between the letters included.
    const std::vector<uint8_t> frame = drawFrame({text, label});
    // Boxes are relative to the start of the text, so the block's x of 4 is added to reach surface
    // columns.
    const int rocketLeft = 4 + static_cast<int>(rocket.x);
    // The label starts at row 40, so stopping there measures the TextImage alone. A top of 0 or
    // more means some ink was found.
    EXPECT_GE(inkOf(frame, rocketLeft, rocketLeft + static_cast<int>(rocket.width), 40).top, 0);
    const Ink line = inkOf(frame, 0, 128, 40);
    // The ink need not end exactly where the last letter's advance does, hence the slack of 3.
    EXPECT_NEAR(line.right - 4, text->getLineWidth(), 3);
}

} // namespace
