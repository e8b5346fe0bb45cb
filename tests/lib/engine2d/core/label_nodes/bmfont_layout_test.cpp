#include "core/base/Retained.h"
#include "core/label_nodes/SGBMFontConfiguration.h"
#include "core/label_nodes/bmfont_layout.h"
#include "lib/engine2d/core/label_nodes/bmfont_fixture.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

#include <string>

namespace engine2d
{
namespace
{

class BMFontLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        font = Retained<SGBMFontConfiguration>::adopt(new SGBMFontConfiguration());
        font->parseConfigText(test::kTestFont, "test.fnt");
    }

    BMFontLayout layout(const std::u16string& text, float scale = 1.0f)
    {
        return layoutBMFontText(*font, text, scale, SGPoint(), SGSize());
    }

    // Wraps as a label does: lay out, wrap, lay out the wrapped text again.
    std::u16string wrap(const std::u16string& text, float width, bool withoutSpaces)
    {
        return wrapBMFontText(text, layout(text), width, 1.0f, withoutSpaces);
    }

    Retained<SGBMFontConfiguration> font;
};

TEST_F(BMFontLayoutTest, LinesStackDownFromTheTop)
{
    const BMFontLayout two = layout(u"a\nb");
    ASSERT_EQ(two.glyphs.size(), 2u);
    EXPECT_EQ(two.contentSize, SGSize(10, 64));
    // y = nextY + (lineHeight - yOffset) - cell height / 2: 32 + 20 - 10, then 0 + 20 - 10.
    EXPECT_EQ(two.glyphs[0].position, SGPoint(5, 42));
    // A line feed does not reset the previous character: (a, b) still kerns.
    EXPECT_EQ(two.glyphs[1].position, SGPoint(3, 10));
    EXPECT_EQ(two.glyphs[1].index, 2u);
    // A final line feed starts no line.
    EXPECT_EQ(layout(u"a\n").contentSize, SGSize(10, 32));
    EXPECT_EQ(layout(u"").contentSize, SGSize(0, 0));
}

TEST_F(BMFontLayoutTest, KerningAdvancesAndUnknownCharacters)
{
    // (a, b) kerns by -2.
    const BMFontLayout kerned = layout(u"ab");
    EXPECT_EQ(kerned.glyphs[1].position.x, 13.0f);
    // Characters the font lacks take no space.
    const BMFontLayout unknown = layout(u"a?c");
    ASSERT_EQ(unknown.glyphs.size(), 2u);
    EXPECT_EQ(unknown.glyphs[1].position.x, 15.0f);
    // A last glyph whose advance is short of its cell widens the text by the difference.
    EXPECT_EQ(layout(u"ax").contentSize.width, 18.0f + 4.0f);
}

TEST_F(BMFontLayoutTest, FirstGlyphIsKernedAgainstTheStartCode)
{
    font->parseKerningLine("kerning first=65535 second=97 amount=5", "test.fnt");
    EXPECT_EQ(layout(u"a").glyphs[0].position.x, 10.0f);
}

TEST_F(BMFontLayoutTest, ContentScaleAndPageClamp)
{
    const BMFontLayout scaled = layout(u"b", 2.0f);
    EXPECT_EQ(scaled.glyphs[0].rect, SGRect(5, 0, 5, 10));
    EXPECT_EQ(scaled.glyphs[0].position, SGPoint(2.5f, 5.0f));
    EXPECT_EQ(scaled.contentSize, SGSize(5, 16));
    // Cells are cut to the page image.
    const BMFontLayout clamped = layoutBMFontText(*font, u"W", 1.0f, SGPoint(), SGSize(50, 10));
    EXPECT_EQ(clamped.glyphs[0].rect, SGRect(40, 0, 10, 10));
}

TEST_F(BMFontLayoutTest, WrapsAtSpacesOrInsideWords)
{
    struct Case
    {
        const char16_t* text;
        float width;
        bool withoutSpaces;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"aaa bbb", 0, false, u"aaa bbb"},
        {u"aaa bbb", -1, true, u"aaa bbb"},
        {u"aaa bbb", 70, false, u"aaa bbb"},
        // The word that crosses the width moves whole.
        {u"aaa bbb", 50, false, u"aaa\nbbb"},
        {u"aaa  bbb ccc", 50, false, u"aaa\nbbb\nccc"},
        // A word longer than the line stays whole on its line.
        {u"aaaaaa", 30, false, u"aaaaaa"},
        {u"ab aaaaaa", 30, false, u"ab\naaaaaa"},
        // Wrap mode breaks inside the word and trims the spaces before a break.
        {u"aaaaaa", 30, true, u"aaa\naaa"},
        {u"aa aaaa", 35, true, u"aa\naaa\na"},
        // Explicit line feeds stay, blank lines included.
        {u"aaa\n\nbbb", 50, false, u"aaa\n\nbbb"},
        {u"aaa bbb\naaa bbb", 50, false, u"aaa\nbbb\naaa\nbbb"},
        // Characters without a glyph keep their place.
        {u"a?a bb", 35, false, u"a?a\nbb"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " case " << (&c - cases));
        EXPECT_EQ(wrap(c.text, c.width, c.withoutSpaces), c.expected);
    }
}

TEST_F(BMFontLayoutTest, GlyphWiderThanTheLineTakesALineOfItsOwn)
{
    EXPECT_EQ(wrap(u"aWa", 20, true), u"a\nW\na");
    EXPECT_EQ(wrap(u"WWW", 5, true), u"W\nW\nW");
    EXPECT_EQ(wrap(u"a\nWW", 20, true), u"a\nW\nW");
}

TEST_F(BMFontLayoutTest, AlignmentShiftsEachLineWithinTheLabel)
{
    // Lines of 100 and 40: the short one moves by 30 centred and 60 right-aligned.
    const std::u16string text = u"aaaaaaaaaa\naaaa";
    for (const auto& [alignment, shift] :
         {std::pair{kSGTextAlignmentLeft, 0.0f}, std::pair{kSGTextAlignmentCenter, 30.0f},
          std::pair{kSGTextAlignmentRight, 60.0f}})
    {
        SCOPED_TRACE(alignment);
        BMFontLayout laidOut = layout(text);
        const BMFontLayout original = laidOut;
        alignBMFontLines(text, laidOut, alignment);
        EXPECT_EQ(laidOut.glyphs[0].position.x, original.glyphs[0].position.x);
        EXPECT_EQ(laidOut.glyphs[10].position.x, original.glyphs[10].position.x + shift);
        EXPECT_EQ(laidOut.glyphs[13].position.x, original.glyphs[13].position.x + shift);
    }
}

} // namespace
} // namespace engine2d
