#include "gui/text/LabelImage.h"

#include "gui/font/FontCache.h"
#include "gui/graphic/buffer/CBuffer.h"
#include "sources/gui/gui_fixture.h"
#include "gui/text/TextImage.h"
#include "gui/text/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gui::Block;
using gui::LabelImage;

namespace
{

TEST(Utf8Text, DecodesUpToThreeBytesAndNeverReadsPastTheEnd)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::wstring wide;
        bool ok;
    };
    const Case cases[] = {
        {"ascii", "Ab1", L"Ab1", true},
        {"two bytes", "\xC3\xA9", L"\u00E9", true},
        {"three bytes", "\xE4\xB8\xAD\xE6\x96\x87", L"\u4E2D\u6587", true},
        {"four bytes", "a\xF0\x9F\x98\x80", L"", false},
        {"stray continuation", "a\x80z", L"", false},
        {"cut at the end", "a\xE4\xB8", L"a", true},
        {"cut two-byte", std::string("a\xC3", 2), L"a", true},
        {"zero inside a sequence", std::string("a\xE4\0\xAD", 4), L"a", true},
        {"zero ends the text", std::string("a\0b", 3), L"a", true},
        {"empty", "", L"", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gui_test::LogLines log;
        std::wstring wide = L"old";
        EXPECT_EQ(gui::utf8ToWide(c.bytes, wide), c.ok);
        EXPECT_EQ(wide, c.wide);
        EXPECT_EQ(log.contains("utf8 char more than 3 bytes!"), !c.ok);
    }
    EXPECT_EQ(gui::wideToUtf8(L"a\u00E9\u4E2D"), "a\xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(gui::wideToUtf8(std::wstring(1, static_cast<wchar_t>(0x1F600))), "");
}

class TextImageTest : public gui_test::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        gui::UIManager::sharedManager()->init(gui_test::kCjkFont);
    }

    static int advanceOf(wchar_t c, int size)
    {
        return gui::UIManager::sharedManager()->getFontCache(size)->getAdvance(
            static_cast<unsigned int>(c), size);
    }

    // The glyph quads a label draws: each quad's top-left corner.
    std::vector<std::pair<float, float>> drawnCorners(gui::ITextImage* text)
    {
        gui::RenderLayer* layer = makeLayer();
        layer->begin();
        text->drawTo(layer, nullptr);
        gui::IFontCache* cache = gui::UIManager::sharedManager()->getFontCache(text->getFontSize());
        auto* buffer = static_cast<gui::CBuffer*>(layer->getBuffer(cache->getTexture()));
        std::vector<std::pair<float, float>> corners;
        for (int q = 0; q < buffer->getVertexCount() / 4; ++q)
        {
            const gui::UIVertex& topLeft = buffer->getVertexData()[q * 4 + 3];
            corners.emplace_back(topLeft.x, topLeft.y);
        }
        layer->release();
        return corners;
    }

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
    // The space advances 12 and has no glyph; the digits follow.
    EXPECT_FLOAT_EQ(boxes[2].width, 0.0f);
    EXPECT_FLOAT_EQ(boxes[3].x, static_cast<float>(a + b + 12) + boxOf('1', 24).x);
    EXPECT_EQ(text->getLineWidth(), a + b + 12 + 2 * advanceOf('1', 24) + 48);
    EXPECT_EQ(text->getText(), "AB 12\t");

    text->setBlock({10.6f, 20.0f, 0, 0});
    const auto corners = drawnCorners(text);
    ASSERT_EQ(corners.size(), 4u); // A, B, 1, 2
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
        std::vector<std::wstring> lines;
    };
    const std::wstring longWord = L"abcdefghijklmnopqrstuvwxyz";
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
    label->setPadding(4, 0, 10, 0, false);
    label->setBlock({0, 0, 200, 110});
    label->setText(L"\u4E2D\n\u4E2D");
    ASSERT_EQ(label->getLines().size(), 2u);
    const Block box = boxOf(L'\u4E2D', 20);
    const auto corners = drawnCorners(label);
    ASSERT_EQ(corners.size(), 2u);
    // Inner block (4, 10, 196, 100): 40 units of text start 30 below its top.
    EXPECT_FLOAT_EQ(corners[0].first, 4.0f + box.x);
    EXPECT_FLOAT_EQ(corners[0].second, 40.0f + box.y);
    EXPECT_FLOAT_EQ(corners[1].second, 60.0f + box.y);

    label->setHAlign(gui::ha_right);
    label->setVAlign(gui::va_bottom);
    const auto right = drawnCorners(label);
    const int w = advanceOf(L'\u4E2D', 20);
    EXPECT_FLOAT_EQ(right[0].first, static_cast<float>(static_cast<int>(200.0f - w)) + box.x);
    EXPECT_FLOAT_EQ(right[1].second, 90.0f + box.y);
    EXPECT_EQ(label->getTextHeight(0), 50);

    // With the height following the text: three lines of 20 in 50 grow by 10.
    LabelImage* growing = LabelImage::create();
    growing->setFontSize(20, false);
    growing->setResizable(true);
    growing->setBlock({0, 0, 200, 50});
    growing->setText(L"a\nb\nc");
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
            if (frame[(static_cast<std::size_t>(y) * 128 + x) * 4] > 128)
            {
                (y < 30 ? firstLine : secondLine) += 1;
            }
        }
    }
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
    EXPECT_EQ(bottom, 4);
    EXPECT_EQ(clone->getText(), "");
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
    gui_test::GLCallCounter calls;
    layer->begin();
    label->drawTo(layer, nullptr);
    text->drawTo(layer, nullptr);
    layer->upload();
    layer->draw();
    EXPECT_EQ(calls.drawElements(), 0);
    layer->release();
}

} // namespace
