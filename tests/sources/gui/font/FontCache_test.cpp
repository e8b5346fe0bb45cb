#include "gui/font/FontCache.h"

#include "core/label_nodes/SGLabelTTF.h"
#include "core/text/TextRenderer.h"
#include "core/text/font_lookup.h"
#include "core/text/text_picture.h"
#include "gui/font/Font.h"
#include "gui/graphic/texture/ITexture.h"
#include "gui/richtext/text_formats.h"
#include "package/pak_mount.h"
#include "pakwriter/PakWriter.h"
#include "sources/gui/gui_fixture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Glyph caches over a real font, with no UI manager.
class FontCacheTest : public gui_test::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        font = new gui::Font(gui_test::kCjkFont);
        ASSERT_NE(font->getFace(), nullptr);
    }
    void TearDown() override
    {
        font->release();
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

// FreeType's own bitmap of a glyph of the font file at a pixel size: whether the font has
// it, where it starts and how big it is.
struct Rendered
{
    bool isInFont = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
};

Rendered renderedOf(const char* path, unsigned int codePoint, int size)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    Rendered rendered;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, path, 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0)
    {
        rendered.isInFont = FT_Get_Char_Index(face, codePoint) != 0;
        FT_Load_Char(face, codePoint, FT_LOAD_RENDER);
        const FT_GlyphSlot slot = face->glyph;
        rendered = {rendered.isInFont, slot->bitmap_left, slot->bitmap_top,
                    static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)};
    }
    FT_Done_FreeType(library);
    return rendered;
}

TEST_F(FontCacheTest, GlyphBoxesStandOnOneBaselineAndMatchTheirBitmaps)
{
    const int size = 24;
    for (const char* path : {gui_test::kLatinFont, gui_test::kCjkFont})
    {
        SCOPED_TRACE(path);
        auto* face = new gui::Font(path);
        auto* cache = static_cast<gui::FontCache*>(face->createFontCache(30, 512, 512));
        int baseline = -1;
        for (unsigned int codePoint : {0x48U, 0x37U, 0x78U, 0x67U, 0x4E2DU})
        {
            SCOPED_TRACE(codePoint);
            const Rendered r = renderedOf(path, codePoint, size);
            if (!r.isInFont)
            {
                continue;
            }
            gui::Atlasmap atlas;
            gui::Block box;
            int advance = 0;
            gui::AtlasCache* record = cache->acquireGlyph(codePoint, size, atlas, box, advance);
            // The quad is the bitmap, pixel for pixel, and the atlas rectangle covers as much.
            EXPECT_FLOAT_EQ(box.x, static_cast<float>(r.left));
            EXPECT_FLOAT_EQ(box.width, static_cast<float>(r.width));
            EXPECT_FLOAT_EQ(box.height, static_cast<float>(r.rows));
            EXPECT_FLOAT_EQ((atlas.right - atlas.left) * 512.0f, box.width);
            EXPECT_FLOAT_EQ((atlas.bottom - atlas.top) * 512.0f, box.height);
            const int glyphBaseline = static_cast<int>(box.y) + r.top;
            if (baseline < 0)
            {
                baseline = glyphBaseline;
                EXPECT_GT(baseline, size / 2);
                EXPECT_LE(baseline, size);
            }
            EXPECT_EQ(glyphBaseline, baseline);
            record->releaseRef();
        }
        cache->release();
        face->release();
    }

    // Full-width punctuation is centred in the line box at half its bearing.
    auto* cache = new gui::FontCache(font, 30, 512, 512);
    gui::Atlasmap atlas;
    gui::Block box;
    int advance = 0;
    gui::AtlasCache* comma = cache->acquireGlyph(0xFF0C, size, atlas, box, advance);
    const Rendered r = renderedOf(gui_test::kCjkFont, 0xFF0C, size);
    EXPECT_FLOAT_EQ(box.x, static_cast<float>(r.left / 2));
    EXPECT_FLOAT_EQ(box.y, static_cast<float>((size - r.rows) >> 1));
    comma->releaseRef();
    cache->release();
}

TEST_F(FontCacheTest, MissingCharactersDrawTheMissingGlyphShape)
{
    auto* cache = new gui::FontCache(font, 18, 256, 256);
    gui_test::GLCallCounter calls;
    gui::Atlasmap atlas;
    gui::Block box;
    int advance = 0;
    // A private-use code point and an emoji the font lacks: both draw and advance.
    for (unsigned int codePoint : {0xE000U, 0x1F600U})
    {
        SCOPED_TRACE(codePoint);
        gui::AtlasCache* missing = cache->acquireGlyph(codePoint, 18, atlas, box, advance);
        EXPECT_GT(advance, box.width - 1);
        EXPECT_GT(box.width, 0.0f);
        EXPECT_GT(box.height, 0.0f);
        EXPECT_GT(atlas.right, atlas.left);
        missing->releaseRef();
    }
    EXPECT_EQ(calls.texSubImage2D(), 2);
    // Joiners and variation selectors next to an emoji draw nothing and take no room.
    for (unsigned int codePoint : {0xFE0FU, 0x200DU})
    {
        gui::AtlasCache* invisible = cache->acquireGlyph(codePoint, 18, atlas, box, advance);
        EXPECT_EQ(advance, 0);
        EXPECT_FLOAT_EQ(box.width, 0.0f);
        invisible->releaseRef();
    }
    // Code points past U+FFFF are glyphs of their own, not those of another size.
    gui::AtlasCache* letter = acquire(cache, 'A', 19);
    gui::AtlasCache* far = acquire(cache, 0x10041, 18);
    EXPECT_NE(letter, far);
    letter->releaseRef();
    far->releaseRef();
    cache->release();
}

// A name that finds no font gives the system font, as it does to engine labels.
TEST_F(FontCacheTest, MissingFontsTakeTheSystemFont)
{
    gui_test::LogLines log;
    auto* absent = new gui::Font("no-such-font.ttf");
    engine2d::TextRenderer* renderer = engine2d::TextRenderer::shared();
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(absent->getFace(), nullptr);
    EXPECT_EQ(absent->getFace(), renderer->faceFor({"No Such Font", 18}));
    EXPECT_TRUE(log.contains("cannot load \"no-such-font.ttf\": not found")) << log.text();
    auto* cache = static_cast<gui::FontCache*>(absent->createFontCache(18, 256, 256));
    gui::AtlasCache* glyph = acquire(cache, 'A');
    EXPECT_GT(glyph->advance, 0);
    glyph->releaseRef();
    cache->release();
    absent->release();
}

// A font or text-format file that cannot be loaded gives what it always gave (the system
// font, no formats) and one line on standard error naming the file and the cause; loading it
// again adds none.
TEST_F(FontCacheTest, FailedLoadsNameTheFileAndTheCauseOnce)
{
    folder.write("empty.ttf", {});
    folder.write("damaged.ttf", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
    folder.write("empty.xml", {});
    folder.write("damaged.xml", {'<', 'T', 'e', 'x', 't', 'F', 'o', 'n', 't', '>', '<', '/'});
    // The folder's files as the search finds them.
    const std::string at = folder.file("");
    const auto openFont = [](const std::string& name)
    {
        auto* font = new gui::Font(name);
        const bool isOpen = font->getFace() != nullptr;
        font->release();
        return isOpen;
    };
    const auto loadFormats = [](const std::string& name)
    {
        gui::loadTextFormat(name);
        return gui::hasTextFormat(1);
    };
    struct Case
    {
        std::string name;
        std::function<bool(const std::string&)> load;
        bool loads;
        std::string line;
    };
    const std::string sans = "; the default sans is used instead";
    const Case cases[] = {
        {"no-such-face.ttf", openFont, true,
         "font: cannot load \"no-such-face.ttf\": not found" + sans},
        {"empty.ttf", openFont, true, "font: cannot load \"" + at + "empty.ttf\": empty file" + sans},
        {"damaged.ttf", openFont, true,
         "font: cannot load \"" + at + "damaged.ttf\": not a font (FreeType error 2)" + sans},
        {"no-such-formats.xml", loadFormats, false,
         "loadTextFormat: cannot load \"no-such-formats.xml\": not found"},
        {"empty.xml", loadFormats, false,
         "loadTextFormat: cannot load \"" + at + "empty.xml\": empty file"},
        {"damaged.xml", loadFormats, false,
         "loadTextFormat: cannot load \"" + at + "damaged.xml\": expected > at offset 12"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.load(c.name), c.loads);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Engine2d: " + c.line + "\n");

        testing::internal::CaptureStderr();
        EXPECT_EQ(c.load(c.name), c.loads);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    gui::resetTextFormats();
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

// One name finds one face for an engine label and a GUI font: a font file on disk, one only a
// mounted pak holds, a family name and a name that finds nothing. The label's text is as wide
// as the GUI glyph's advance; the first three names find three faces, the last the system
// font.
TEST_F(FontCacheTest, EngineLabelsAndGuiFontsFindOneFaceForOneName)
{
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    pak::PakWriter writer;
    ASSERT_TRUE(writer.addFile("fonts/serifbold.ttf", bytes, true));
    ASSERT_TRUE(writer.writeTo(folder.file("game.pak")));
    engine2d::SGFileUtils::setPakOpener(&pak::openMountedPak);
    engine2d::SGFileUtils::sharedFileUtils()->mountPackages("game.pak", nullptr);
    engine2d::TextRenderer* renderer = engine2d::TextRenderer::shared();
    ASSERT_NE(renderer, nullptr);

    const int size = 24;
    std::vector<engine2d::FontFace*> faces;
    for (const char* name :
         {gui_test::kLatinFont, "fonts/serifbold.ttf", "DejaVu Sans Mono", "No Such Font"})
    {
        SCOPED_TRACE(name);
        engine2d::SGLabelTTF* label = engine2d::SGLabelTTF::create("W", name, size);
        ASSERT_NE(label, nullptr);
        auto* font = new gui::Font(name);
        ASSERT_NE(font->getFace(), nullptr);
        EXPECT_EQ(font->getFace(),
                  renderer->faceFor(engine2d::lookUpFont(*renderer, name, size)));
        auto* cache = static_cast<gui::FontCache*>(font->createFontCache(30, 256, 256));
        EXPECT_EQ(static_cast<float>(cache->getAdvance('W', size)),
                  engine2d::measureText("W", name, size, engine2d::SGSize()).width);
        faces.push_back(font->getFace());
        cache->release();
        font->release();
    }
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_NE(faces[1], faces[2]);
    EXPECT_NE(faces[0], faces[2]);
    EXPECT_EQ(faces[3], renderer->faceFor({"sans-serif", size}));
    engine2d::SGFileUtils::sharedFileUtils()->unmountPackages();
}

} // namespace
