#include "gui/font/FontCache.h"

#include "gui/font/Font.h"
#include "gui/graphic/texture/ITexture.h"
#include "package/pak_mount.h"
#include "pakwriter/PakWriter.h"
#include "sources/gui/gui_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace
{

// Glyph caches over a real font, with FreeType running and no UI manager.
class FontCacheTest : public gui_test::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(gui::initFreeTypeLibrary());
        font = new gui::Font(gui_test::kCjkFont);
        ASSERT_NE(font->getFace(), nullptr);
    }
    void TearDown() override
    {
        font->release();
        gui::doneFreeTypeLibrary();
        GuiTest::TearDown();
    }

    gui::AtlasCache* acquire(gui::FontCache* cache, unsigned int codePoint, int size = 18)
    {
        gui::Atlasmap atlas;
        gui::Block box;
        int advance = 0;
        return cache->acquireGlyph(codePoint, size, atlas, box, advance);
    }

    gui::Font* font = nullptr;
};

TEST_F(FontCacheTest, GlyphsKeepTheirCellsWhileNoOtherGlyphNeedsThem)
{
    auto* cache = new gui::FontCache(font, 18, 1024, 1024);
    EXPECT_EQ(cache->getCapacity(), 56 * 56);

    gui::AtlasCache* a = acquire(cache, 'A');
    EXPECT_EQ(cache->getCellCount(), 1);
    EXPECT_EQ(cache->getUploadCount(), 1);
    EXPECT_GT(a->advance, 0);
    EXPECT_GT(a->atlasmap.right, a->atlasmap.left);

    // A second user, then both let go: the glyph stays in its cell and comes back free.
    EXPECT_EQ(acquire(cache, 'A'), a);
    a->releaseRef();
    a->releaseRef();
    EXPECT_EQ(a->users, 0);
    EXPECT_EQ(acquire(cache, 'A'), a);
    EXPECT_EQ(a->cell, 0);
    EXPECT_EQ(cache->getUploadCount(), 1);
    EXPECT_EQ(cache->getCellCount(), 1);

    // The advance alone neither places nor holds a glyph.
    EXPECT_GT(cache->getAdvance(0x4E2D, 18), 0);
    EXPECT_EQ(cache->getCellCount(), 1);

    // Unchanged values keep every cell; new ones start from cell 0 again.
    cache->reset(18, 1024, 1024);
    EXPECT_EQ(cache->getCellCount(), 1);
    cache->reset(20, 512, 512);
    EXPECT_EQ(cache->getCellCount(), 0);
    EXPECT_EQ(cache->getTexture()->getWidth(), 512);
    EXPECT_EQ(cache->getCapacity(), 25 * 25);
    a->releaseRef();
    cache->release();
}

TEST_F(FontCacheTest, FullAtlasEvictsReleasedGlyphsThenOverflowsWithoutDrawing)
{
    // 40 × 40 with cells of 18: four cells.
    auto* cache = new gui::FontCache(font, 18, 40, 40);
    ASSERT_EQ(cache->getCapacity(), 4);
    gui::AtlasCache* held[4];
    const unsigned int codePoints[4] = {0x4E00, 0x4E8C, 0x4E09, 0x56DB};
    for (int i = 0; i < 4; ++i)
    {
        held[i] = acquire(cache, codePoints[i]);
    }
    // Two released glyphs: the one at the lower address gives up its cell first.
    held[1]->releaseRef();
    held[2]->releaseRef();
    gui::AtlasCache* lower = held[1] < held[2] ? held[1] : held[2];
    const int freedCell = lower->cell;
    gui::AtlasCache* five = acquire(cache, 0x4E94);
    EXPECT_EQ(five->cell, freedCell);
    EXPECT_EQ(cache->getCellCount(), 4);

    // The evicted glyph needs a cell again when it comes back: the other released one.
    gui::AtlasCache* again = acquire(cache, lower == held[1] ? codePoints[1] : codePoints[2]);
    EXPECT_EQ(again, lower);

    // Nothing left to evict: the count grows past the atlas, the glyph is logged, never
    // uploaded, and draws from an empty rectangle.
    gui_test::LogLines log;
    gui_test::GLCallCounter calls;
    gui::Atlasmap atlas{1, 1, 1, 1};
    gui::Block box;
    int advance = 0;
    gui::AtlasCache* overflow = cache->acquireGlyph(26376, 18, atlas, box, advance);
    EXPECT_TRUE(log.contains("FontCache overflow:18, 5, 26376")) << log.text();
    EXPECT_EQ(cache->getCellCount(), 5);
    EXPECT_EQ(calls.texSubImage2D(), 0);
    EXPECT_FLOAT_EQ(atlas.left, 0.0f);
    EXPECT_FLOAT_EQ(atlas.right, 0.0f);
    EXPECT_FLOAT_EQ(atlas.bottom, 0.0f);
    EXPECT_GT(advance, 0);

    for (gui::AtlasCache* record : {held[0], held[3], five, again, overflow})
    {
        record->releaseRef();
    }
    cache->release();
}

TEST_F(FontCacheTest, GlyphsLargerThanTheirCellStayInsideIt)
{
    auto* cache = new gui::FontCache(font, 8, 64, 64);
    gui_test::GLCallCounter calls;
    gui::Atlasmap atlas;
    gui::Block box;
    int advance = 0;
    gui::AtlasCache* wide = cache->acquireGlyph('W', 40, atlas, box, advance);
    ASSERT_EQ(calls.texSubImage2D(), 1);
    EXPECT_LE(calls.lastSubImageWidth(), 8);
    EXPECT_LE(calls.lastSubImageHeight(), 8);
    EXPECT_LE((atlas.right - atlas.left) * 64.0f, 8.0f + 1e-4f);
    EXPECT_LE((atlas.bottom - atlas.top) * 64.0f, 8.0f + 1e-4f);
    EXPECT_LE(box.width, 8.0f);
    wide->releaseRef();
    cache->release();
}

// FreeType's own metrics for a glyph, at a pixel size, shifted to whole pixels.
struct Metrics
{
    long ascender;
    long bearingX;
    long bearingY;
    long height;
};

Metrics metricsOf(FT_Face face, unsigned int codePoint, int size)
{
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT);
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    return {face->size->metrics.ascender >> 6, m.horiBearingX, m.horiBearingY >> 6, m.height >> 6};
}

TEST_F(FontCacheTest, GlyphBoxesFollowTheLineRules)
{
    auto* cache = new gui::FontCache(font, 30, 512, 512);
    const int size = 24;
    struct Case
    {
        const char* name;
        unsigned int codePoint;
        bool halfBearing;
        enum
        {
            kCentred,
            kHanging,
            kFromAscender
        } rule;
    };
    const Case cases[] = {
        {"capital", 'A', false, Case::kCentred},
        {"digit", '7', false, Case::kCentred},
        {"small letter", 'g', false, Case::kHanging},
        {"CJK", 0x4E2D, false, Case::kFromAscender},
        {"full-width comma", 0xFF0C, true, Case::kCentred},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gui::Atlasmap atlas;
        gui::Block box;
        int advance = 0;
        gui::AtlasCache* record = cache->acquireGlyph(c.codePoint, size, atlas, box, advance);
        const Metrics m = metricsOf(font->getFace(), c.codePoint, size);
        const long top = m.ascender - m.bearingY;
        long y = top;
        if (c.rule == Case::kCentred)
        {
            y = top + ((size - m.height) >> 1);
        }
        else if (c.rule == Case::kHanging)
        {
            y = size - m.bearingY;
        }
        EXPECT_FLOAT_EQ(box.y, static_cast<float>(y));
        EXPECT_FLOAT_EQ(box.x,
                        static_cast<float>(c.halfBearing ? m.bearingX >> 7 : m.bearingX >> 6));
        EXPECT_FLOAT_EQ(box.height, static_cast<float>(m.height));
        record->releaseRef();
    }
    cache->release();
}

TEST_F(FontCacheTest, MissingCharactersAndFontsGiveEmptyGlyphs)
{
    auto* cache = new gui::FontCache(font, 18, 256, 256);
    gui::Atlasmap atlas;
    gui::Block box;
    int advance = 7;
    // A private-use code point no font has.
    gui::AtlasCache* missing = cache->acquireGlyph(0xE000, 18, atlas, box, advance);
    EXPECT_EQ(advance, 0);
    EXPECT_FLOAT_EQ(box.width, 0.0f);
    missing->releaseRef();
    cache->release();

    gui_test::LogLines log;
    auto* absent = new gui::Font("no-such-font.ttf");
    EXPECT_EQ(absent->getFace(), nullptr);
    EXPECT_TRUE(log.contains("no-such-font.ttf cannot be opened")) << log.text();
    auto* empty = static_cast<gui::FontCache*>(absent->createFontCache(18, 256, 256));
    gui::AtlasCache* none = empty->acquireGlyph('A', 18, atlas, box, advance);
    EXPECT_EQ(advance, 0);
    none->releaseRef();
    empty->release();
    absent->release();
}

TEST_F(FontCacheTest, FontOnlyInsideAPakIsReadFromItsBytes)
{
    std::ifstream file(gui_test::kLatinFont, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    pak::PakWriter writer;
    ASSERT_TRUE(writer.addFile("fonts/ui.ttf", bytes, true));
    ASSERT_TRUE(writer.writeTo(folder.file("game.pak")));
    engine2d::SGFileUtils::setPakOpener(&pak::openMountedPak);
    engine2d::SGFileUtils::sharedFileUtils()->mountPackages("game.pak", nullptr);

    auto* packed = new gui::Font("fonts/ui.ttf");
    ASSERT_NE(packed->getFace(), nullptr);
    auto* cache = static_cast<gui::FontCache*>(packed->createFontCache(18, 256, 256));
    gui::AtlasCache* glyph = acquire(cache, 'A');
    EXPECT_GT(glyph->advance, 0);
    glyph->releaseRef();
    cache->release();
    packed->release();
    engine2d::SGFileUtils::sharedFileUtils()->unmountPackages();
}

} // namespace
