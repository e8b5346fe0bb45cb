/*
 * Checks how a nine-part sprite cuts its texture, stretches its parts and survives changes. Most
 * tests build a sprite by handing updateWithBatchNode a batch node, a rectangle, a rotation flag
 * and cap insets, then read the parts back through getPart, which gives null until a build has
 * happened. Later tests change the preferred size, the insets or the sprite frame of a built
 * sprite and look at what is kept and what is reset. The last one draws the sprite and compares
 * pixels.
 */
#include "extension/scale9/SGScale9Sprite.h"

#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;
using namespace engine2d_test;
using engine2d::extension::SGScale9Sprite;
using Part = SGScale9Sprite::Part;

namespace
{

class Scale9Test : public SpriteSceneTest
{
protected:
    // A 60 × 60 white texture for the rectangle tests to cut.
    SGSpriteBatchNode* batch()
    {
        return SGSpriteBatchNode::createWithTexture(plainTexture(kWhite, 60), 9);
    }

    // The tolerance absorbs float rounding in the computed rectangles, and separate expectations
    // show which component is off.
    static void expectRect(const SGRect& actual, const SGRect& expected)
    {
        EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
        EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
        EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
        EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
    }
};

TEST_F(Scale9Test, PartsCutThePlainRectangleAtTheInsets)
{
    SGScale9Sprite* sprite = SGScale9Sprite::create();
    // The insets are relative to the rectangle, not to the texture. Columns therefore start at 10,
    // 10 + 4 = 14 and 14 + 30 = 44, and rows at 5, 5 + 6 = 11 and 11 + 20 = 31. The assertion is
    // fatal because the parts are dereferenced below.
    ASSERT_TRUE(
        sprite->updateWithBatchNode(batch(), SGRect(10, 5, 40, 30), false, SGRect(4, 6, 30, 20)));
    struct Case
    {
        Part part;
        SGRect rect;
    };
    // Sub-rectangles moved by the rectangle's origin; right 6 wide, bottom 4 high.
    const Case cases[] = {
        {Part::kTopLeft, {10, 5, 4, 6}},      {Part::kTop, {14, 5, 30, 6}},
        {Part::kTopRight, {44, 5, 6, 6}},     {Part::kLeft, {10, 11, 4, 20}},
        {Part::kCentre, {14, 11, 30, 20}},    {Part::kRight, {44, 11, 6, 20}},
        {Part::kBottomLeft, {10, 31, 4, 4}},  {Part::kBottom, {14, 31, 30, 4}},
        {Part::kBottomRight, {44, 31, 6, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.part));
        expectRect(sprite->getPart(c.part)->getTextureRect(), c.rect);
        EXPECT_FALSE(sprite->getPart(c.part)->isTextureRectRotated());
    }
    // With no preferred size set, the sprite is as large as the rectangle it was cut from.
    EXPECT_TRUE(sprite->getContentSize().equals(SGSize(40, 30)));
    EXPECT_TRUE(sprite->getOriginalSize().equals(SGSize(40, 30)));
}

TEST_F(Scale9Test, RotatedRectanglesTurnEachPartAQuarter)
{
    SGScale9Sprite* sprite = SGScale9Sprite::create();
    const SGRect rect(10, 5, 40, 30);
    ASSERT_TRUE(sprite->updateWithBatchNode(batch(), rect, true, SGRect(4, 6, 30, 20)));
    struct Case
    {
        Part part;
        SGRect piece; // relative to the rectangle, y down
    };
    const Case cases[] = {
        {Part::kTopLeft, {0, 0, 4, 6}},
        {Part::kCentre, {4, 6, 30, 20}},
        {Part::kRight, {34, 6, 6, 20}},
        {Part::kBottomRight, {34, 26, 6, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.part));
        // Origin (x + rectangle height − sy − sh, y + sx), own width and height.
        const SGRect expected(
            rect.origin.x + rect.size.height - c.piece.origin.y - c.piece.size.height,
            rect.origin.y + c.piece.origin.x, c.piece.size.width, c.piece.size.height);
        expectRect(sprite->getPart(c.part)->getTextureRect(), expected);
        EXPECT_TRUE(sprite->getPart(c.part)->isTextureRectRotated());
    }
    // A node made from it with other insets keeps the rotation.
    SGScale9Sprite* resized = sprite->resizableSpriteWithCapInsets(SGRect(1, 1, 10, 10));
    ASSERT_NE(resized, nullptr);
    EXPECT_TRUE(resized->isRectRotated());
    EXPECT_TRUE(resized->getPart(Part::kCentre)->isTextureRectRotated());
}

TEST_F(Scale9Test, ZeroRectangleAndInsetsTakeTheWholeTextureInThirds)
{
    SGScale9Sprite* sprite = SGScale9Sprite::create();
    // An empty rectangle selects the full 60 × 60 texture, and empty insets cut it in thirds, 60 /
    // 3 = 20, so the centre starts at (20, 20).
    ASSERT_TRUE(sprite->updateWithBatchNode(batch(), SGRect(), false, SGRect()));
    EXPECT_TRUE(sprite->getOriginalSize().equals(SGSize(60, 60)));
    expectRect(sprite->getPart(Part::kCentre)->getTextureRect(), SGRect(20, 20, 20, 20));
    // The getter returns the empty insets that were passed in, not the thirds worked out from
    // them.
    EXPECT_TRUE(sprite->getCapInsets().equals(SGRect()));
}

TEST_F(Scale9Test, PreferredSizeStretchesCentreAndEdgesOnly)
{
    SGScale9Sprite* sprite = SGScale9Sprite::create();
    // Default thirds of 30 × 30 are 10 wide and high, so the two fixed borders take 20 off each
    // axis before the centre is stretched.
    sprite->updateWithBatchNode(batch(), SGRect(0, 0, 30, 30), false, SGRect());
    sprite->setPreferredSize(SGSize(90, 50));
    SGSprite* centre = sprite->getPart(Part::kCentre);
    EXPECT_FLOAT_EQ(centre->getScaleX(), 7.0f); // (90 − 20) / 10
    EXPECT_FLOAT_EQ(centre->getScaleY(), 3.0f); // (50 − 20) / 10
    EXPECT_FLOAT_EQ(sprite->getPart(Part::kTopLeft)->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->getPart(Part::kTop)->getScaleX(), 7.0f);
    EXPECT_FLOAT_EQ(sprite->getPart(Part::kLeft)->getScaleY(), 3.0f);
    // The corner keeps its 10 × 10 size and ends flush with the far edges: 90 − 10 = 80 and 50 −
    // 10 = 40, with y pointing up.
    EXPECT_TRUE(sprite->getPart(Part::kTopRight)->getPosition().equals(SGPoint(80, 40)));
    EXPECT_TRUE(sprite->getPreferredSize().equals(SGSize(90, 50)));

    // New insets keep the drawn size; the preferred size falls back to the original one.
    sprite->setCapInsets(SGRect(5, 5, 20, 20));
    EXPECT_TRUE(sprite->getContentSize().equals(SGSize(90, 50)));
    EXPECT_TRUE(sprite->getPreferredSize().equals(SGSize(30, 30)));
    EXPECT_FLOAT_EQ(sprite->getPart(Part::kCentre)->getScaleX(), 4.0f); // (90 − 10) / 20
}

TEST_F(Scale9Test, InsetsCoveringTheImageHideTheCentreInsteadOfDividingByZero)
{
    SGScale9Sprite* sprite = SGScale9Sprite::create();
    // Left takes 15 and right takes 30 − 15 − 0 = 15, so the middle column has no width, while the
    // rows are 10 high each. That hides the top, centre and bottom, but the left part still has an
    // area of 15 × 10.
    sprite->updateWithBatchNode(batch(), SGRect(0, 0, 30, 30), false, SGRect(15, 10, 0, 10));
    sprite->setPreferredSize(SGSize(60, 60));
    SGSprite* centre = sprite->getPart(Part::kCentre);
    EXPECT_FALSE(centre->isVisible());
    EXPECT_FALSE(sprite->getPart(Part::kTop)->isVisible());
    EXPECT_FALSE(sprite->getPart(Part::kBottom)->isVisible());
    EXPECT_TRUE(sprite->getPart(Part::kLeft)->isVisible());
    // The usual formula would be (60 − 30) / 0 here; the scale has to come out as zero instead.
    EXPECT_FLOAT_EQ(centre->getScaleX(), 0.0f);
    // An infinite or NaN scale would spread into the positions of neighbouring parts, so all nine
    // are checked.
    for (int i = 0; i < 9; ++i)
    {
        const SGPoint position = sprite->getPart(static_cast<Part>(i))->getPosition();
        EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y)) << i;
    }
    drawFrame();
}

TEST_F(Scale9Test, ARebuildKeepsTheTintAndInsetSettersRebuild)
{
    SGScale9Sprite* sprite = SGScale9Sprite::create();
    // Set before any part exists, so the colour has to outlast the first build as well as the
    // later rebuilds.
    sprite->setColor(sgColor3B{10, 20, 30});
    sprite->updateWithBatchNode(batch(), SGRect(0, 0, 30, 30), false, SGRect());
    // The first build leaves the node's colour alone.
    EXPECT_EQ(sprite->getColor().r, 10);
    sprite->setOpacity(100);
    sprite->setInsetLeft(5);
    EXPECT_EQ(sprite->getOpacity(), 100);
    EXPECT_EQ(sprite->getColor().g, 20);
    // One non-zero inset is enough to replace the default thirds: x = 5, width 30 − 5 − 0 = 25,
    // and the full height of 30 because top and bottom are zero.
    EXPECT_TRUE(sprite->getCapInsets().equals(SGRect(5, 0, 25, 30)));
    sprite->setInsetLeft(0);
    // With all four insets at zero the result is the empty rectangle, which means thirds, and not
    // (0, 0, 30, 30), which would leave no borders.
    EXPECT_TRUE(sprite->getCapInsets().equals(SGRect()));
}

TEST_F(Scale9Test, InsetSettersKeepThePreferredSize)
{
    SGScale9Sprite* sprite = SGScale9Sprite::create();
    sprite->updateWithBatchNode(batch(), SGRect(0, 0, 30, 30), false, SGRect());
    sprite->setPreferredSize(SGSize(90, 50));
    // Unlike setCapInsets, which lets the preferred size fall back to the original, each of these
    // setters has to carry 90 × 50 through its change. Together they amount to insets of (5, 5,
    // 20, 20).
    sprite->setInsetLeft(5);
    sprite->setInsetTop(5);
    sprite->setInsetRight(5);
    sprite->setInsetBottom(5);
    EXPECT_TRUE(sprite->getPreferredSize().equals(SGSize(90, 50)));
    EXPECT_TRUE(sprite->getContentSize().equals(SGSize(90, 50)));
    EXPECT_FLOAT_EQ(sprite->getPart(Part::kCentre)->getScaleX(), 4.0f); // (90 − 10) / 20
    sprite->setInsetLeft(0);
    sprite->setInsetTop(0);
    sprite->setInsetRight(0);
    sprite->setInsetBottom(0); // back to the default thirds
    EXPECT_TRUE(sprite->getPreferredSize().equals(SGSize(90, 50)));
}

TEST_F(Scale9Test, SpriteFrameResetsInsetsAndSize)
{
    SGScale9Sprite* sprite = SGScale9Sprite::create();
    sprite->updateWithBatchNode(batch(), SGRect(0, 0, 30, 30), false, SGRect(1, 1, 2, 2));
    // Leaves a non-zero inset behind, so that the zero expected after setSpriteFrame shows a real
    // reset.
    sprite->setInsetTop(3);
    SGSpriteFrame* frame =
        SGSpriteFrame::createWithTexture(plainTexture(kRed, 16), SGRect(0, 0, 16, 8));
    sprite->setSpriteFrame(frame);
    EXPECT_FLOAT_EQ(sprite->getInsetTop(), 0.0f);
    EXPECT_TRUE(sprite->getCapInsets().equals(SGRect()));
    // The size comes from the new frame, 16 × 8, and no longer from the 30 × 30 rectangle.
    EXPECT_TRUE(sprite->getContentSize().equals(SGSize(16, 8)));
}

TEST_F(Scale9Test, FailuresGiveNullAndEmptyNodesDrawNothing)
{
    EXPECT_EQ(SGScale9Sprite::createWithSpriteFrameName("no such frame"), nullptr);
    EXPECT_EQ(SGScale9Sprite::create("no-such-file.png"), nullptr);
    SGScale9Sprite* empty = SGScale9Sprite::create();
    ASSERT_NE(empty, nullptr);
    // No batch node has been given yet, so the setters have no parts to work on and must cope with
    // that, as must drawing below.
    empty->setCapInsets(SGRect(1, 1, 1, 1));
    empty->setBlendFunc(sgBlendFunc{1, 1});
    EXPECT_EQ(empty->getPart(Part::kCentre), nullptr);
    scene->addChild(empty);
    drawFrame();
}

TEST_F(Scale9Test, DrawsTheCornersUnstretchedInOneBatch)
{
    // 6 × 6 texture: a red one-pixel frame around white.
    SGTexture2D* texture = makeTexture(6, 6,
                                       [](int x, int y)
                                       {
                                           const bool isEdge = x == 0 || y == 0 || x == 5 || y == 5;
                                           return isEdge ? kRed : kWhite;
                                       });
    SGScale9Sprite* sprite = SGScale9Sprite::create();
    sprite->updateWithBatchNode(SGSpriteBatchNode::createWithTexture(texture, 9),
                                SGRect(0, 0, 6, 6), false, SGRect(1, 1, 4, 4));
    // At (10, 10) with a zero anchor the sprite covers pixels 10 to 109 across and 10 to 69 up,
    // which makes (109, 69) its last corner pixel. Were the whole image scaled instead, the red
    // border would be about 100 / 6 ≈ 16 pixels wide and (11, 40) would still be red.
    sprite->setPreferredSize(SGSize(100, 60));
    sprite->setAnchorPoint(SGPoint(0, 0));
    sprite->setPosition(SGPoint(10, 10));
    scene->addChild(sprite);
    drawFrame();
    EXPECT_TRUE(pixelNear(10, 40, rgba(kRed)));   // left border stays one pixel wide
    EXPECT_TRUE(pixelNear(11, 40, rgba(kWhite))); // the centre stretches
    EXPECT_TRUE(pixelNear(109, 69, rgba(kRed)));  // top right corner
    EXPECT_TRUE(pixelNear(60, 69, rgba(kRed)));   // top edge
    EXPECT_TRUE(pixelNear(60, 40, rgba(kWhite)));
}

} // namespace
