#include "core/director/draw_call_count.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/text/pages/TextPictureAtlas.h"
#include "core/text/text_picture.h"
#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/geometry_printing.h"

#include <GLES2/gl2.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine2d_test
{
namespace
{

using namespace engine2d;

constexpr const char* kFont = "DejaVu Sans";

using LabelTTFTest = SpriteSceneTest;

TEST_F(LabelTTFTest, CreateCentresWhileInitAlignsLeft)
{
    SGLabelTTF* created = SGLabelTTF::create("a", kFont, 20);
    EXPECT_EQ(created->getHorizontalAlignment(), kSGTextAlignmentCenter);
    EXPECT_EQ(created->getVerticalAlignment(), kSGVerticalTextAlignmentTop);
    auto* initialised = new SGLabelTTF();
    initialised->autorelease();
    ASSERT_TRUE(initialised->initWithString("a", kFont, 20));
    EXPECT_EQ(initialised->getHorizontalAlignment(), kSGTextAlignmentLeft);
    SGLabelTTF* empty = SGLabelTTF::create();
    EXPECT_STREQ(empty->getFontName(), "Helvetica");
    EXPECT_EQ(empty->getFontSize(), 12.0f);
    EXPECT_EQ(empty->getRenderCount(), 0u);
}

TEST_F(LabelTTFTest, RendersOnlyWhenSomethingShownChanges)
{
    SGLabelTTF* label = SGLabelTTF::create("", kFont, 20);
    EXPECT_EQ(label->getRenderCount(), 0u);
    // Nothing to show: the size is kept for later.
    label->setFontSize(30);
    EXPECT_EQ(label->getRenderCount(), 0u);
    label->setString("Score");
    EXPECT_EQ(label->getRenderCount(), 1u);
    const SGSize size = label->getContentSize();
    EXPECT_GT(size.height, 30.0f);

    struct Step
    {
        const char* name;
        void (*change)(SGLabelTTF*);
        unsigned int renders;
    };
    const Step steps[] = {
        {"same text", [](SGLabelTTF* l) { l->setString("Score"); }, 0},
        {"same size", [](SGLabelTTF* l) { l->setFontSize(30); }, 0},
        {"same box", [](SGLabelTTF* l) { l->setDimensions(SGSize()); }, 0},
        {"new box", [](SGLabelTTF* l) { l->setDimensions(SGSize(200, 0)); }, 1},
        {"new alignment", [](SGLabelTTF* l) { l->setHorizontalAlignment(kSGTextAlignmentRight); },
         1},
        {"shadow on", [](SGLabelTTF* l) { l->enableShadow(SGSize(2, -2), 1, 0); }, 1},
        {"same shadow", [](SGLabelTTF* l) { l->enableShadow(SGSize(2, -2), 1, 0); }, 0},
        {"stroke without update",
         [](SGLabelTTF* l) {
             l->enableStroke({0, 0, 0}, 1, false);
         },
         0},
        {"same fill", [](SGLabelTTF* l) { l->setFontFillColor(kSGColorWhite); }, 0},
        {"new fill",
         [](SGLabelTTF* l) {
             l->setFontFillColor({255, 0, 0});
         },
         1},
        {"new text", [](SGLabelTTF* l) { l->setString("Score 1"); }, 1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const unsigned int before = label->getRenderCount();
        step.change(label);
        EXPECT_EQ(label->getRenderCount() - before, step.renders);
    }
    EXPECT_EQ(label->getContentSize().width, 202.0f + 2.0f);
}

TEST_F(LabelTTFTest, ContentScaleRendersInPixelsAndReportsPoints)
{
    SGLabelTTF* single = SGLabelTTF::create("Hg", kFont, 20, SGSize(100, 50), kSGTextAlignmentLeft);
    const SGSize singleSize = single->getTexture()->getContentSize();
    director->setContentScaleFactor(2.0f);
    SGLabelTTF* label = SGLabelTTF::create("Hg", kFont, 20, SGSize(100, 50), kSGTextAlignmentLeft);
    // The box of 200 × 100 pixels, made even plus 2.
    EXPECT_EQ(label->getTexture()->getContentSize() * 2.0f, SGSize(202, 102));
    EXPECT_EQ(singleSize, SGSize(102, 52));
    EXPECT_EQ(label->getContentSize(), SGSize(101, 51));
    const sgFontDefinition definition = label->getTextDefinition();
    EXPECT_EQ(definition.m_fontSize, 20);
    EXPECT_EQ(definition.m_dimensions, SGSize(100, 50));
    director->setContentScaleFactor(1.0f);
}

TEST_F(LabelTTFTest, DefinitionsCannotSwitchEffectsOff)
{
    SGLabelTTF* label = SGLabelTTF::create("a", kFont, 20);
    label->enableShadow(SGSize(3, -3), 0.5f, 1.0f);
    sgFontDefinition definition = label->getTextDefinition();
    definition.m_shadow.m_shadowEnabled = false;
    definition.m_stroke.m_strokeEnabled = true;
    definition.m_stroke.m_strokeSize = 2.0f;
    definition.m_fontSize = 24;
    label->setTextDefinition(&definition);
    const sgFontDefinition applied = label->getTextDefinition();
    EXPECT_TRUE(applied.m_shadow.m_shadowEnabled);
    EXPECT_EQ(applied.m_shadow.m_shadowOffset, SGSize(3, -3));
    EXPECT_TRUE(applied.m_stroke.m_strokeEnabled);
    EXPECT_EQ(label->getFontSize(), 24.0f);
    label->setTextDefinition(nullptr);
}

TEST_F(LabelTTFTest, ChineseAndLatinTextIsMeasuredAndDrawn)
{
    SGLabelTTF* latin = SGLabelTTF::create("Hello", kFont, 24);
    SGLabelTTF* mixed = SGLabelTTF::create("Hello 你好世界", kFont, 24);
    const int latinWidth = static_cast<int>(latin->getContentSize().width);
    // Four ideographs of about one em each follow the Latin word.
    EXPECT_NEAR(mixed->getContentSize().width - latin->getContentSize().width, 4 * 24 + 7, 6);
    mixed->setAnchorPoint(SGPoint(0, 0));
    mixed->setPosition(SGPoint(0, 40));
    scene->addChild(mixed);
    drawFrame();
    // Some text pixel in the ideographs' part of the row lights up.
    int lit = 0;
    for (int x = latinWidth + 8; x < 128; ++x)
    {
        for (int y = 40; y < 70; ++y)
        {
            lit += readPixel(x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20);
}

// The whole 128 × 128 frame, bottom row first.
std::vector<unsigned char> readFrame()
{
    std::vector<unsigned char> pixels(128 * 128 * 4);
    glReadPixels(0, 0, 128, 128, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST_F(LabelTTFTest, LabelsShareAPictureTextureAndDrawInOneCall)
{
    SGLabelTTF* labels[] = {SGLabelTTF::create("0:01", kFont, 18),
                            SGLabelTTF::create("Score 20", kFont, 12),
                            SGLabelTTF::create("Hg", kFont, 20, SGSize(40, 30),
                                               kSGTextAlignmentRight)};
    float y = 20.0f;
    for (SGLabelTTF* label : labels)
    {
        label->setPosition(SGPoint(60.0f, y));
        scene->addChild(label);
        y += 35.0f;
    }
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 1u);
    // The pictures on a page are premultiplied, and the page says so to the labels' blending.
    for (SGLabelTTF* label : labels)
    {
        EXPECT_EQ(label->getBlendFunc().src, static_cast<unsigned int>(GL_ONE));
    }
    // A new text of another length keeps the labels on their page.
    labels[1]->setString("Score 1234567");
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 1u);
}

// A script or a sprite asking a label for its texture gets the label's picture alone, not the
// shared page it draws from; the label then draws from that texture, showing the same.
TEST_F(LabelTTFTest, TextureHoldsTheLabelsOwnPictureAlone)
{
    SGLabelTTF* label = SGLabelTTF::create("Score 20", kFont, 18);
    SGLabelTTF* other = SGLabelTTF::create("0:01", kFont, 18);
    label->setAnchorPoint(SGPoint(0, 0));
    label->setPosition(SGPoint(10, 70));
    other->setPosition(SGPoint(40, 20));
    scene->addChild(label);
    scene->addChild(other);
    drawFrame();
    const std::vector<unsigned char> shown = readFrame();

    SGTexture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), label->getContentSize());
    EXPECT_EQ(label->getTexture(), texture);
    drawFrame();
    EXPECT_TRUE(readFrame() == shown);

    SGSprite* sprite = SGSprite::createWithTexture(texture);
    scene->removeChild(label, true);
    sprite->setAnchorPoint(SGPoint(0, 0));
    sprite->setPosition(SGPoint(10, 70));
    scene->addChild(sprite);
    drawFrame();
    EXPECT_TRUE(readFrame() == shown);
}

// A change of shadow, stroke or fill with the update flag on (or left out) gives the label a
// texture of the new look at once; with it off, the texture stays as it was.
TEST_F(LabelTTFTest, UpdateFlagDecidesWhetherTheTextureIsRenderedAgain)
{
    struct Case
    {
        const char* name;
        void (*prepare)(SGLabelTTF*);
        void (*change)(SGLabelTTF*, bool);
    };
    const Case cases[] = {
        {"enableShadow", nullptr,
         [](SGLabelTTF* l, bool update) { l->enableShadow(SGSize(3, -3), 1, 0, update); }},
        {"disableShadow", [](SGLabelTTF* l) { l->enableShadow(SGSize(3, -3), 1, 0); },
         [](SGLabelTTF* l, bool update) { l->disableShadow(update); }},
        {"enableStroke", nullptr,
         [](SGLabelTTF* l, bool update) { l->enableStroke({255, 0, 0}, 2, update); }},
        {"disableStroke", [](SGLabelTTF* l) { l->enableStroke({255, 0, 0}, 2); },
         [](SGLabelTTF* l, bool update) { l->disableStroke(update); }},
        {"setFontFillColor", nullptr,
         [](SGLabelTTF* l, bool update) { l->setFontFillColor({0, 0, 255}, update); }},
    };
    // The frame with a sprite of the texture alone in it.
    const auto drawn = [this](SGTexture2D* texture)
    {
        SGSprite* sprite = SGSprite::createWithTexture(texture);
        sprite->setPosition(SGPoint(64, 64));
        scene->addChild(sprite);
        drawFrame();
        scene->removeChild(sprite, true);
        return readFrame();
    };
    for (const Case& c : cases)
    {
        for (bool update : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (update ? " updating" : " not updating"));
            // Kept over the frames drawn, in no scene.
            const Retained<SGLabelTTF> label(SGLabelTTF::create("Ag", kFont, 20));
            if (c.prepare != nullptr)
            {
                c.prepare(label.get());
            }
            const Retained<SGTexture2D> before(label->getTexture());
            const std::vector<unsigned char> beforePixels = drawn(before.get());
            c.change(label.get(), update);
            SGTexture2D* after = label->getTexture();
            if (update)
            {
                EXPECT_NE(after, before.get());
                EXPECT_TRUE(drawn(after) != beforePixels);
            }
            else
            {
                EXPECT_EQ(after, before.get());
            }
        }
    }
}

// Each label's pixels on screen against the same label drawing from a texture of its own:
// the shared pages change no pixel, also where a picture shrinks in its cell, reaches past
// the label's box or takes a cell let go by another label.
TEST_F(LabelTTFTest, PicturesShowAsTextureOfTheirOwn)
{
    struct Case
    {
        const char* name;
        const char* before;
        const char* text;
        void (*style)(SGLabelTTF*);
    };
    const Case cases[] = {
        {"plain", nullptr, "Time 0:59", [](SGLabelTTF*) {}},
        {"shorter than before", "Wide text here", "0:01", [](SGLabelTTF*) {}},
        {"stroke and shadow", nullptr, "Ag",
         [](SGLabelTTF* l)
         {
             l->enableStroke({255, 0, 0}, 2);
             l->enableShadow(SGSize(3, -3), 1, 2);
         }},
        {"ink past the box", nullptr, "\xC3\x80\xC3\x89H",
         [](SGLabelTTF* l)
         {
             l->setFontName("/usr/share/fonts/opentype/urw-base35/C059-Italic.otf");
             l->setFontSize(30);
         }},
        {"box, two lines", "x", "Hello world again",
         [](SGLabelTTF* l)
         {
             l->setDimensions(SGSize(70, 50));
             l->setVerticalAlignment(kSGVerticalTextAlignmentCenter);
             l->setFontFillColor({40, 200, 90});
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A label let go leaves its cell, with its picture, to the next one.
        auto* previous = new SGLabelTTF();
        previous->initWithString(c.text, kFont, 16);
        previous->setFontFillColor({255, 0, 0});
        previous->release();
        SGLabelTTF* label = SGLabelTTF::create(c.before != nullptr ? c.before : "", kFont, 16);
        c.style(label);
        label->setString(c.text);
        label->setPosition(SGPoint(64, 64));
        scene->addChild(label);
        drawFrame();
        const std::vector<unsigned char> shown = readFrame();
        // Asked for its texture, the label draws from one of its own.
        const SGSize size = label->getContentSize();
        label->getTexture();
        EXPECT_EQ(label->getContentSize(), size);
        drawFrame();
        const std::vector<unsigned char> expected = readFrame();
        scene->removeChild(label, true);
        int different = 0;
        int lit = 0;
        for (size_t i = 0; i < shown.size(); ++i)
        {
            different += shown[i] != expected[i] ? 1 : 0;
            lit += expected[i] != 0 ? 1 : 0;
        }
        EXPECT_EQ(different, 0);
        EXPECT_GT(lit, 50);
    }
}

// A rectangle of pixels, right and bottom excluded.
struct PixelBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

bool operator==(const PixelBox& a, const PixelBox& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::ostream& operator<<(std::ostream& out, const PixelBox& box)
{
    return out << "[" << box.left << ", " << box.right << ") x [" << box.top << ", "
               << box.bottom << ")";
}

// FreeType's own ink of one character of the font file at that size, drawn from the left of a
// text box on the first line's baseline, as box pixels (rows down from the box's top): the
// pixels its rendered bitmap covers at all.
PixelBox freeTypeInk(const char* file, char32_t character, int sizePx)
{
    PixelBox ink{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file, 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(sizePx)) != 0 ||
        FT_Load_Char(face, character, FT_LOAD_RENDER) != 0)
    {
        ADD_FAILURE() << "FreeType cannot render the character of " << file;
        FT_Done_FreeType(library);
        return PixelBox();
    }
    const int baseline =
        static_cast<int>(std::floor(face->size->metrics.ascender / 64.0 + 0.5));
    const FT_GlyphSlot slot = face->glyph;
    for (unsigned int row = 0; row < slot->bitmap.rows; ++row)
    {
        for (unsigned int col = 0; col < slot->bitmap.width; ++col)
        {
            if (slot->bitmap.buffer[static_cast<long>(row) * slot->bitmap.pitch + col] == 0)
            {
                continue;
            }
            const int x = slot->bitmap_left + static_cast<int>(col);
            const int y = baseline - slot->bitmap_top + static_cast<int>(row);
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
        }
    }
    FT_Done_FreeType(library);
    return ink;
}

// The lit pixels of the frame as box pixels of a text box whose bottom-left corner is at
// (left, bottom) on screen and which is height pixels high.
PixelBox litPixels(const std::vector<unsigned char>& frame, int left, int bottom, int height)
{
    PixelBox lit{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (int y = 0; y < 128; ++y)
    {
        for (int x = 0; x < 128; ++x)
        {
            // White text over the black screen.
            if (frame[(static_cast<size_t>(y) * 128 + x) * 4] == 0)
            {
                continue;
            }
            const int boxX = x - left;
            const int boxY = bottom + height - 1 - y;
            lit = {std::min(lit.left, boxX), std::min(lit.top, boxY), std::max(lit.right, boxX + 1),
                   std::max(lit.bottom, boxY + 1)};
        }
    }
    return lit;
}

// Accents that rise above the font's ascender and italic glyphs that lean left of the pen
// show whole, where FreeType puts their ink, while the label's content size stays the box
// its text is laid out in.
TEST_F(LabelTTFTest, GlyphsShowTheirWholeInkAsFreeTypeDrawsIt)
{
    const char* fonts[] = {
        "/usr/share/fonts/opentype/urw-base35/C059-Italic.otf",
        "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf",
        "/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf",
        "/usr/share/fonts/truetype/crosextra/Carlito-BoldItalic.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSansBoldOblique.ttf",
    };
    struct Glyph
    {
        const char* text;
        char32_t character;
    };
    const Glyph glyphs[] = {{"\xC3\x80", U'\u00C0'}, {"\xC3\x89", U'\u00C9'},
                            {"\xC3\x8E", U'\u00CE'}, {"H", U'H'}};
    constexpr int kSize = 56;
    constexpr int kLeft = 30;
    constexpr int kBottom = 20;
    for (const char* font : fonts)
    {
        for (const Glyph& glyph : glyphs)
        {
            SCOPED_TRACE(std::string(font) + " " + glyph.text);
            auto* label = new SGLabelTTF();
            label->autorelease();
            ASSERT_TRUE(label->initWithString(glyph.text, font, kSize));
            const SGSize measured = measureText(glyph.text, font, kSize, SGSize());
            const SGSize box(std::trunc(measured.width * 0.5f) * 2.0f + 2.0f,
                             std::trunc(measured.height * 0.5f) * 2.0f + 2.0f);
            EXPECT_EQ(label->getContentSize(), box);
            label->setAnchorPoint(SGPoint(0, 0));
            label->setPosition(SGPoint(kLeft, kBottom));
            scene->addChild(label);
            drawFrame();
            EXPECT_EQ(litPixels(readFrame(), kLeft, kBottom, static_cast<int>(box.height)),
                      freeTypeInk(font, glyph.character, kSize));
            scene->removeChild(label, true);
        }
    }
}

// A label's quad covers the rows and columns its ink does, no more: the rasteriser shades
// none of the clear rows of the text's box. A text without ink draws nothing and keeps its box.
TEST_F(LabelTTFTest, QuadCoversTheInkAlone)
{
    struct Case
    {
        const char* name;
        const char* text;
        void (*style)(SGLabelTTF*);
    };
    const Case cases[] = {
        {"score", "0:59", [](SGLabelTTF*) {}},
        {"box, two lines centred", "Hello world again",
         [](SGLabelTTF* l)
         {
             l->setDimensions(SGSize(70, 60));
             l->setVerticalAlignment(kSGVerticalTextAlignmentCenter);
         }},
        {"ink past the box", "\xC3\x80\xC3\x89H",
         [](SGLabelTTF* l)
         {
             l->setFontName("/usr/share/fonts/opentype/urw-base35/C059-Italic.otf");
             l->setFontSize(30);
         }},
    };
    constexpr int kLeft = 20;
    constexpr int kBottom = 30;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGLabelTTF* label = SGLabelTTF::create("", kFont, 18);
        c.style(label);
        label->setString(c.text);
        label->setAnchorPoint(SGPoint(0, 0));
        label->setPosition(SGPoint(kLeft, kBottom));
        scene->addChild(label);
        drawFrame();
        const int boxHeight = static_cast<int>(label->getContentSize().height);
        const PixelBox lit = litPixels(readFrame(), kLeft, kBottom, boxHeight);
        // The quad in box pixels, rows down from the box's top.
        const sgQuad& quad = label->getQuad();
        const PixelBox covered{static_cast<int>(quad.bl.vertices.x),
                               boxHeight - static_cast<int>(quad.tl.vertices.y),
                               static_cast<int>(quad.br.vertices.x),
                               boxHeight - static_cast<int>(quad.bl.vertices.y)};
        // Glyph bitmaps may end in a row or column of no coverage, and the quad takes in the
        // clear pixel beyond the ink where the ink stops inside the box.
        EXPECT_LE(covered.left, lit.left);
        EXPECT_LE(covered.top, lit.top);
        EXPECT_GE(covered.right, lit.right);
        EXPECT_GE(covered.bottom, lit.bottom);
        EXPECT_GE(covered.left, lit.left - 2);
        EXPECT_GE(covered.top, lit.top - 2);
        EXPECT_LE(covered.right, lit.right + 2);
        EXPECT_LE(covered.bottom, lit.bottom + 2);
        scene->removeChild(label, true);
    }

    SGLabelTTF* blank = SGLabelTTF::create("   ", kFont, 18);
    const SGSize box = blank->getContentSize();
    EXPECT_GT(box.width, 2.0f);
    EXPECT_GT(box.height, 18.0f);
    EXPECT_EQ(blank->getTextureRect().size, SGSize());
    EXPECT_EQ(blank->getTexture()->getContentSize(), box);
}

// A label whose ink no page can hold (wider than a page) draws it once, into a texture of its
// own bordered as a cell: the ink shows with the pixels and the quad it has on a page, and the
// label's texture asked for is still its whole box.
TEST_F(LabelTTFTest, InkWiderThanAPageShowsAsOnAPage)
{
    const auto show = [this](SGLabelTTF* label)
    {
        label->setAnchorPoint(SGPoint(0, 0));
        label->setPosition(SGPoint(5, 50));
        scene->addChild(label);
        drawFrame();
        return readFrame();
    };
    SGLabelTTF* paged = SGLabelTTF::create("0123456789", kFont, 18);
    const std::vector<unsigned char> pagedPixels = show(paged);
    const sgQuad pagedQuad = paged->getQuad();
    scene->removeChild(paged, true);

    std::string text;
    for (int i = 0; i < 12; ++i)
    {
        text += "0123456789";
    }
    TextPictureAtlas& atlas = TextPictureAtlas::shared();
    const unsigned int pages = atlas.getPageCount();
    SGLabelTTF* label = SGLabelTTF::create(text.c_str(), kFont, 18);
    ASSERT_GT(label->getContentSize().width, TextPictureAtlas::kPageSide);
    ASSERT_EQ(atlas.getPageCount(), pages) << "the label went on a page";
    const std::vector<unsigned char> shown = show(label);
    // The first digits, left of where the paged text ends, show alike.
    int different = 0;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        different += (i / 4) % 128 < 100 && shown[i] != pagedPixels[i] ? 1 : 0;
    }
    EXPECT_EQ(different, 0);
    const sgQuad& quad = label->getQuad();
    EXPECT_EQ(quad.bl.vertices.x, pagedQuad.bl.vertices.x);
    EXPECT_EQ(quad.bl.vertices.y, pagedQuad.bl.vertices.y);
    EXPECT_EQ(quad.tl.vertices.y, pagedQuad.tl.vertices.y);

    const SGSize box = label->getContentSize();
    EXPECT_EQ(label->getTexture()->getContentSize(), box);
    drawFrame();
    EXPECT_TRUE(readFrame() == shown);
    scene->removeChild(label, true);
}

TEST_F(LabelTTFTest, PictureCellsAreReusedAndPagesGoWithTheirLastCell)
{
    TextPictureAtlas& atlas = TextPictureAtlas::shared();
    const unsigned int pagesBefore = atlas.getPageCount();
    std::vector<unsigned char> pixels(200 * 40 * 4, 255);
    TextPictureCell first;
    TextPictureCell second;
    ASSERT_TRUE(atlas.place(first, pixels.data(), 30, 20));
    ASSERT_TRUE(atlas.place(second, pixels.data(), 30, 20));
    EXPECT_EQ(first.page, second.page);
    EXPECT_NE(first.x, second.x);
    const TextPictureCell kept = first;
    // A smaller picture stays in its cell; a wider one moves, and its old cell is taken next.
    ASSERT_TRUE(atlas.place(first, pixels.data(), 20, 10));
    EXPECT_EQ(first.x, kept.x);
    ASSERT_TRUE(atlas.place(first, pixels.data(), 100, 20));
    EXPECT_NE(first.x, kept.x);
    TextPictureCell third;
    ASSERT_TRUE(atlas.place(third, pixels.data(), 25, 18));
    EXPECT_EQ(third.x, kept.x);
    EXPECT_EQ(third.y, kept.y);
    // What no page can hold is refused, leaving the cell empty.
    EXPECT_FALSE(atlas.place(third, pixels.data(), TextPictureAtlas::kPageSide, 10));
    EXPECT_EQ(third.page, nullptr);
    EXPECT_EQ(atlas.getPageCount(), pagesBefore + 1);
    atlas.release(first);
    atlas.release(second);
    atlas.release(third);
    EXPECT_EQ(atlas.getPageCount(), pagesBefore);
}

// The texels of a texture's rectangle, rows from its first.
std::vector<unsigned char> readTexture(const SGTexture2D& texture, int x, int y, int width,
                                       int height)
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.getName(),
                           0);
    std::vector<unsigned char> texels(static_cast<size_t>(width) * height * 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return texels;
}

// Pictures are held until uploadPlaced, which sends neighbouring cells together: each cell then
// shows the last picture placed in it, inside its border, whatever its neighbours hold.
TEST_F(LabelTTFTest, PlacedPicturesReachTheirCellsWhenUploaded)
{
    TextPictureAtlas& atlas = TextPictureAtlas::shared();
    constexpr int kWidth = 9;
    constexpr int kHeight = 29;
    auto solid = [](unsigned char value, int width)
    { return std::vector<unsigned char>(static_cast<size_t>(width) * kHeight * 4, value); };
    struct Placed
    {
        TextPictureCell cell;
        int width;
        unsigned char value;
    };
    std::vector<Placed> placed = {{{}, kWidth, 40}, {{}, kWidth + 5, 80}, {{}, kWidth, 120}};
    for (Placed& p : placed)
    {
        ASSERT_TRUE(atlas.place(p.cell, solid(p.value, p.width).data(), p.width, kHeight));
    }
    // Cells side by side on a shelf of their own, so they go up as one.
    ASSERT_EQ(placed[1].cell.x, placed[0].cell.x + placed[0].cell.width);
    ASSERT_EQ(placed[2].cell.x, placed[1].cell.x + placed[1].cell.width);
    // The middle cell again, with a narrower picture: the later one shows.
    placed[1].width = kWidth - 2;
    placed[1].value = 200;
    ASSERT_TRUE(atlas.place(placed[1].cell, solid(200, kWidth - 2).data(), kWidth - 2, kHeight));
    atlas.uploadPlaced();
    for (const Placed& p : placed)
    {
        SCOPED_TRACE(static_cast<int>(p.value));
        ASSERT_EQ(p.cell.page, placed[0].cell.page);
        // The bordered picture: the edge repeated around it, all of one value.
        const std::vector<unsigned char> texels =
            readTexture(*p.cell.page, p.cell.x, p.cell.y, p.width + 2, kHeight + 2);
        EXPECT_EQ(std::count(texels.begin(), texels.end(), p.value),
                  static_cast<long>(texels.size()));
    }
    for (Placed& p : placed)
    {
        atlas.release(p.cell);
    }
}

TEST_F(LabelTTFTest, PagesStartSmallAndGrowWithWhatTheyHold)
{
    TextPictureAtlas& atlas = TextPictureAtlas::shared();
    ASSERT_EQ(atlas.getPageCount(), 0u) << "a page outlived its labels";
    std::vector<int> sidesWhileShown;
    const auto show = [&]()
    {
        SGLabelTTF* label = SGLabelTTF::create("Score 120", kFont, 18);
        label->setAnchorPoint(SGPoint(0, 0));
        label->setPosition(SGPoint(5, 50));
        scene->addChild(label);
        drawFrame();
        sidesWhileShown = atlas.getPageSides();
        std::vector<unsigned char> shown = readFrame();
        scene->removeChild(label, true);
        return shown;
    };
    const std::vector<unsigned char> onFirstPage = show();
    EXPECT_EQ(sidesWhileShown, std::vector<int>{TextPictureAtlas::kFirstPageSide});

    // With the first page full, a label goes on a page of twice the side, and shows alike.
    std::vector<unsigned char> pixels(600 * 254 * 4, 255);
    TextPictureCell filling;
    ASSERT_TRUE(atlas.place(filling, pixels.data(), 254, 254));
    EXPECT_TRUE(show() == onFirstPage);
    EXPECT_EQ(sidesWhileShown, (std::vector<int>{256, 512}));
    // A picture too large for the next page in line gets a page that holds it.
    TextPictureCell wide;
    ASSERT_TRUE(atlas.place(wide, pixels.data(), 600, 20));
    EXPECT_EQ(atlas.getPageSides(), (std::vector<int>{256, 1024}));
    atlas.release(filling);
    atlas.release(wide);
    EXPECT_EQ(atlas.getPageCount(), 0u);
    ASSERT_TRUE(atlas.place(wide, pixels.data(), 600, 20));
    EXPECT_EQ(atlas.getPageSides(), std::vector<int>{TextPictureAtlas::kPageSide});
    atlas.release(wide);
}

} // namespace
} // namespace engine2d_test
