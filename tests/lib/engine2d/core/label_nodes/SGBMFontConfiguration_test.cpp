/*
 * Feeds font descriptions to SGBMFontConfiguration and checks the glyphs, kerning pairs, padding
 * and page name read from them. Text given to parse never touches the disk: the file name passed
 * with it only places the page image and names the font in warnings. The cache test instead writes
 * a real file and goes through loadFontConfiguration. Cached fonts outlive a single test, so the
 * fixture empties the cache after each one.
 */
#include "core/base/Retained.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/label_nodes/SGBMFontConfiguration.h"
#include "lib/engine2d/core/label_nodes/bmfont_fixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace engine2d
{
namespace
{

using test::kTestFont;

class BMFontConfigurationTest : public testing::Test
{
protected:
    void TearDown() override
    {
        purgeFontConfigurations();
        SGAutoreleasePoolManager::purgeSharedManager();
    }

    // Adopts the reference that new gives, so the font is freed with the returned Retained. The
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value; a
    // failed parse still hands back the object.
    Retained<SGBMFontConfiguration> parse(const std::string& text,
                                          const char* fntFile = "fonts/test.fnt")
    {
        auto font = Retained<SGBMFontConfiguration>::adopt(new SGBMFontConfiguration());
        EXPECT_NE(font->parseConfigText(text, fntFile), nullptr);
        return font;
    }
};

TEST_F(BMFontConfigurationTest, ReadsEveryKindOfLine)
{
    const Retained<SGBMFontConfiguration> font = parse(kTestFont);
    EXPECT_EQ(font->getCommonHeight(), 32);
    // Padding is written top, right, bottom, left.
    EXPECT_EQ(font->getPadding().top, 1);
    EXPECT_EQ(font->getPadding().right, 2);
    EXPECT_EQ(font->getPadding().bottom, 3);
    EXPECT_EQ(font->getPadding().left, 4);
    // The page is found beside the font file.
    EXPECT_EQ(font->getAtlasName(), "fonts/test.png");
    // "chars count" is not a glyph; the CR does not disturb the last number on a line.
    EXPECT_EQ(font->getGlyphCount(), 6u);
    EXPECT_EQ(font->getCharacterSet()->count(97), 1u);
    const BMFontGlyphDef* x = font->glyphFor('x');
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->rect.origin.x, 80.0f);
    EXPECT_EQ(x->rect.size.width, 12.0f);
    EXPECT_EQ(x->yOffset, 12);
    EXPECT_EQ(x->xAdvance, 8);
    EXPECT_EQ(font->kerningBetween('a', 'b'), -2);
    // Kerning belongs to an ordered pair: "b" before "a" has no entry, and a missing entry reads
    // as 0.
    EXPECT_EQ(font->kerningBetween('b', 'a'), 0);
}

TEST_F(BMFontConfigurationTest, KerningKeysKeepSixteenBitsOfEachCode)
{
    const Retained<SGBMFontConfiguration> font = parse("kerning first=-1 second=65 amount=3\n"
                                                       "kerning first=66 second=131137 amount=4\n"
                                                       "kerning first=67 second=68 amount=5\n"
                                                       "kerning first=67 second=68 amount=6\n");
    // -1 and 65535 name the same first code, the one a text's first glyph is kerned against.
    EXPECT_EQ(font->kerningBetween(0xFFFF, 65), 3);
    // 131137 is 2 * 65536 + 65, so its low sixteen bits are 65.
    EXPECT_EQ(font->kerningBetween(66, 65), 4);
    EXPECT_EQ(font->kerningBetween(67, 68), 6);
    // Four lines make three pairs, since the second line for 67 and 68 replaces the amount of the
    // first, 5 by 6.
    EXPECT_EQ(font->getKerningCount(), 3u);
}

TEST_F(BMFontConfigurationTest, SkipsGlyphsWithValuesOutOfRange)
{
    struct Case
    {
        const char* line;
        bool isKept;
    };
    // Each refused line breaks a single value, with the rest valid, so a failure points at the
    // check for that key. The last offset has twenty digits, more than a 64-bit integer holds.
    const Case cases[] = {
        {"char id=65 x=1 y=2 width=3 height=4 xoffset=-5 yoffset=6 xadvance=7", true},
        {"char id=65536 x=0 y=0 width=1 height=1", false},
        {"char id=70000 x=0 y=0 width=1 height=1", false},
        {"char id=-1 x=0 y=0 width=1 height=1", false},
        {"char id=65 x=-1 y=0 width=1 height=1", false},
        {"char id=65 x=0 y=0 width=nan height=1", false},
        {"char id=65 x=0 y=0 width=1 height=99999", false},
        {"char id=65 x=0 y=0 width=1 height=1 xadvance=40000", false},
        {"char id=65 x=0 y=0 width=1 height=1 xoffset=99999999999999999999", false},
        // Missing keys read as 0.
        {"char id=65", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        testing::internal::CaptureStderr();
        const Retained<SGBMFontConfiguration> font = parse(c.line);
        // A skipped line is a warning, on standard error, naming the font file.
        const std::string err = testing::internal::GetCapturedStderr();
        // rfind with position 0 matches only at the start of the text, so this asks whether the
        // output begins with the warning. Comparing with !c.isKept also demands that a kept line
        // gives no such warning.
        EXPECT_EQ(err.rfind("Engine2d: bitmap font fonts/test.fnt: ", 0) == 0, !c.isKept) << err;
        EXPECT_EQ(font->getGlyphCount(), c.isKept ? 1u : 0u);
        EXPECT_EQ(font->getCharacterSet()->size(), c.isKept ? 1u : 0u);
    }
    // The temporary Retained lives to the end of the whole expression, so the glyph pointer is
    // still valid when xOffset is read.
    EXPECT_EQ(parse(cases[0].line)->glyphFor(65)->xOffset, -5);
}

TEST_F(BMFontConfigurationTest, LaterLinesReplaceEarlierOnes)
{
    const Retained<SGBMFontConfiguration> font =
        parse("page id=0 file=\"one.png\"\npage id=1 file=\"two.png\"\n"
              "char id=65 width=5\nchar id=65 width=9\npage id=2 file=no-quotes\n");
    // The third page line has no quotes around its name and is passed over, so the second page's
    // name stands.
    EXPECT_EQ(font->getAtlasName(), "fonts/two.png");
    EXPECT_EQ(font->glyphFor(65)->rect.size.width, 9.0f);
}

TEST_F(BMFontConfigurationTest, CacheIsKeyedByTheNameAsPassed)
{
    TempFolder folder;
    folder.write("font.fnt", toBytes(kTestFont));
    const std::string name = folder.file("font.fnt");
    // Another spelling of the path to the same file; the cache compares the text, so this loads a
    // second configuration.
    const std::string otherName = folder.getPath() + "./font.fnt";

    SGBMFontConfiguration* first = loadFontConfiguration(name.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loadFontConfiguration(name.c_str()), first);
    SGBMFontConfiguration* second = loadFontConfiguration(otherName.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getAtlasName(), folder.file("test.png"));

    EXPECT_EQ(loadFontConfiguration(folder.file("missing.fnt").c_str()), nullptr);
    // Holding the first configuration keeps it alive through the purge. It also keeps its address
    // taken, so the new object loaded below cannot land there and make the last comparison fail by
    // chance.
    Retained<SGBMFontConfiguration> kept(first);
    purgeFontConfigurations();
    EXPECT_EQ(kept->getCommonHeight(), 32);
    EXPECT_NE(loadFontConfiguration(name.c_str()), first);
}

} // namespace
} // namespace engine2d
