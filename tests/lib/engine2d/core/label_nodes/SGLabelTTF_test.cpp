#include "core/director/draw_call_count.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/label_nodes/TextPictureAtlas.h"
#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/geometry_printing.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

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
    EXPECT_EQ(label->getContentSize(), label->getTextureRect().size);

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
    const SGSize singleSize = single->getTextureRect().size;
    director->setContentScaleFactor(2.0f);
    SGLabelTTF* label = SGLabelTTF::create("Hg", kFont, 20, SGSize(100, 50), kSGTextAlignmentLeft);
    // The box of 200 × 100 pixels, made even plus 2.
    EXPECT_EQ(label->getTextureRect().size * 2.0f, SGSize(202, 102));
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
        EXPECT_EQ(label->getTexture(), labels[0]->getTexture());
    }
    drawFrame();
    // A new text of another length keeps the labels on their page.
    labels[1]->setString("Score 1234567");
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 1u);
    EXPECT_EQ(labels[1]->getTexture(), labels[0]->getTexture());
}

// Each label's pixels on screen against a sprite of the same text rendered into a texture of
// its own, at the same place: the shared pages change no pixel, also where a picture shrinks
// in its cell or a cell let go is taken by another label.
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
        const sgFontDefinition definition = label->getTextDefinition();
        const SGSize size = label->getContentSize();
        scene->removeChild(label, true);

        auto texture = Retained<SGTexture2D>::adopt(new SGTexture2D());
        ASSERT_TRUE(texture->initFromText(c.text, definition));
        SGSprite* alone = SGSprite::createWithTexture(texture.get());
        alone->setPosition(SGPoint(64, 64));
        scene->addChild(alone);
        EXPECT_EQ(size, alone->getContentSize());
        drawFrame();
        const std::vector<unsigned char> expected = readFrame();
        scene->removeChild(alone, true);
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
    ASSERT_TRUE(atlas.place(first, pixels.data(), 200, 20));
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

} // namespace
} // namespace engine2d_test
