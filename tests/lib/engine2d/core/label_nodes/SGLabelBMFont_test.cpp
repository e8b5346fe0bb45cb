/*
 * Checks how SGLabelBMFont lays out a text as one sprite per visible character, tagged with the
 * character's index. The fixture writes a font description and its page image into a temporary
 * folder, and the tests create labels from that path. They then read back sprite positions, the
 * laid-out string and drawn pixels to see wrapping, alignment, reuse of sprites and the handling
 * of fonts that do not load.
 */
#include "core/image/SGImage.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/sprite_nodes/SGSprite.h"
#include "lib/engine2d/core/label_nodes/bmfont_fixture.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/TempFolder.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine2d_test
{
namespace
{

using namespace engine2d;

// The test font beside a 256 × 256 white page image.
class LabelBMFontTest : public SpriteSceneTest
{
protected:
    // The image must be called test.png and lie beside the description, because that is the page
    // the test font names. Every byte is 255, so any glyph rectangle draws opaque white.
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        std::vector<unsigned char> pixels(256 * 256 * 4, 255);
        SGImage page;
        ASSERT_TRUE(page.initWithRGBAData(pixels.data(), 256, 256, 8));
        ASSERT_TRUE(page.saveToFile(folder.file("test.png").c_str(), false));
        folder.write("test.fnt", toBytes(engine2d::test::kTestFont));
        fontPath = folder.file("test.fnt");
    }

    void TearDown() override
    {
        SGLabelBMFont::purgeCachedData();
        SpriteSceneTest::TearDown();
    }

    // Positions of the visible glyph sprites in tag order.
    static std::vector<SGPoint> glyphPositions(SGLabelBMFont* label)
    {
        std::vector<SGPoint> positions;
        // Tags are character indexes, so a line feed leaves a gap that must be skipped, not taken
        // as the end. Characters from index 64 on are not looked at.
        for (int tag = 0; tag < 64; ++tag)
        {
            SGNode* sprite = label->getChildByTag(tag);
            if (sprite != nullptr && sprite->isVisible())
            {
                positions.push_back(sprite->getPosition());
            }
        }
        return positions;
    }

    TempFolder folder;
    std::string fontPath;
};

TEST_F(LabelBMFontTest, EachCharacterIsAGlyphSpriteOfTheBatch)
{
    SGLabelBMFont* label = SGLabelBMFont::create("ab\nc", fontPath.c_str());
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "ab\nc");
    // Two lines of 32 make 64. In the first, "a" advances 10 and kerning takes 2 back, so "b"
    // spans 8 to 18 and its centre is at 13.
    EXPECT_EQ(label->getContentSize(), SGSize(18, 64));
    EXPECT_EQ(label->getAnchorPoint(), SGPoint(0.5f, 0.5f));
    // The line feed has no sprite; "b" is kerned against "a".
    EXPECT_EQ(glyphPositions(label),
              (std::vector<SGPoint>{SGPoint(5, 42), SGPoint(13, 42), SGPoint(5, 10)}));
    auto* b = static_cast<SGSprite*>(label->getChildByTag(1));
    EXPECT_EQ(b->getTextureRect(), SGRect(10, 0, 10, 20));
    EXPECT_EQ(b->getBatchNode(), label);

    // A shorter text hides the surplus sprites and reuses the rest.
    SGNode* first = label->getChildByTag(0);
    label->setString("c");
    EXPECT_EQ(label->getChildByTag(0), first);
    EXPECT_EQ(glyphPositions(label).size(), 1u);
    // The two hidden sprites stay children, ready for a longer text.
    EXPECT_EQ(label->getChildrenCount(), 3u);
}

TEST_F(LabelBMFontTest, WidthWrapsAndAlignmentShiftsLines)
{
    SGLabelBMFont* label =
        SGLabelBMFont::create("aaa bbb", fontPath.c_str(), 50.0f, kSGTextAlignmentRight);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLaidOutString(), u"aaa\nbbb");
    EXPECT_STREQ(label->getString(), "aaa bbb");
    // A negative width turns wrapping off, and the line feed put in place of the space goes away
    // again.
    label->setWidth(-1.0f);
    EXPECT_EQ(label->getLaidOutString(), u"aaa bbb");
    label->setLineBreakWithoutSpace(true);
    label->setWidth(25.0f);
    // Two glyphs of 10 fit in 25 and a third would reach 30. The tags below index this string: 1
    // is the end of "aa", and 3 is the lone "a" after the line feed at 2.
    EXPECT_EQ(label->getLaidOutString(), u"aa\na\nbb\nb");
    // Right alignment: the one-glyph lines end where the two-glyph lines do.
    EXPECT_EQ(label->getChildByTag(3)->getPosition().x, label->getChildByTag(1)->getPosition().x);
}

TEST_F(LabelBMFontTest, AnchorChangesRelayoutOnlyWhenTheAnchorMoves)
{
    SGLabelBMFont* label = SGLabelBMFont::create("ab", fontPath.c_str());
    ASSERT_NE(label, nullptr);
    SGNode* a = label->getChildByTag(0);
    // A place the layout would never choose, used as a marker: if it survives a call, no layout
    // ran.
    a->setPosition(SGPoint(99, 99));
    // The same anchor the label was created with, so nothing is laid out.
    label->setAnchorPoint(SGPoint(0.5f, 0.5f));
    EXPECT_EQ(a->getPosition(), SGPoint(99, 99));
    label->setAnchorPoint(SGPoint(0, 0));
    EXPECT_EQ(a->getPosition(), SGPoint(5, 10));
}

TEST_F(LabelBMFontTest, FontsThatCannotLoadAreRefused)
{
    // Each missing font is one line, in the form every reader reports a file in.
    const std::string missing = folder.file("missing.fnt");
    const std::string gone = folder.file("gone.fnt");
    // The capture spans both failures and the successful create between them, so the comparison
    // also shows that loading a good font prints nothing.
    testing::internal::CaptureStdout();
    EXPECT_EQ(SGLabelBMFont::create("a", missing.c_str()), nullptr);
    SGLabelBMFont* label = SGLabelBMFont::create("a", fontPath.c_str());
    ASSERT_NE(label, nullptr);
    label->setFntFile(gone.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Engine2d: bitmap font: cannot load \"" + missing + "\": not found\n" +
                  "Engine2d: bitmap font: cannot load \"" + gone + "\": not found\n");
    // A failed change of font leaves the old name and configuration in use.
    EXPECT_STREQ(label->getFntFile(), fontPath.c_str());
    EXPECT_NE(label->getConfiguration(), nullptr);
    // Without a font the label is empty but usable.
    SGLabelBMFont* empty = SGLabelBMFont::create();
    ASSERT_NE(empty, nullptr);
    empty->setString("abc");
    EXPECT_EQ(empty->getContentSize(), SGSize(0, 0));
}

TEST_F(LabelBMFontTest, DrawsItsGlyphs)
{
    SGLabelBMFont* label = SGLabelBMFont::create("W", fontPath.c_str());
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(SGPoint(0, 0));
    label->setPosition(SGPoint(10, 10));
    scene->addChild(label);
    drawFrame();
    // The glyph's cell is 30 × 20, its top 12 below the line top of a 32-high line.
    EXPECT_TRUE(pixelNear(25, 15, rgba(kWhite)));
    // The line spans y 10 to 42 but the glyph only 10 to 30, so this point is inside the label and
    // above its ink.
    EXPECT_TRUE(pixelNear(25, 35, Rgba8{0, 0, 0, 255}));
}

} // namespace
} // namespace engine2d_test
