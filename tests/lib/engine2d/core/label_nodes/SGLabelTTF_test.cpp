#include "core/label_nodes/SGLabelTTF.h"
#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(label->getContentSize(), label->getTexture()->getContentSize());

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
    const SGSize singleSize = single->getTexture()->getContentSizeInPixels();
    director->setContentScaleFactor(2.0f);
    SGLabelTTF* label = SGLabelTTF::create("Hg", kFont, 20, SGSize(100, 50), kSGTextAlignmentLeft);
    // The box of 200 × 100 pixels, made even plus 2.
    EXPECT_EQ(label->getTexture()->getContentSizeInPixels(), SGSize(202, 102));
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

} // namespace
} // namespace engine2d_test
