/*
 * Checks that a sprite frame keeps its rectangle, offset and original size consistent in points
 * and in pixels, and how it gets hold of its texture. A frame made from a texture holds a
 * reference to it, while one made from a file name gets it through the shared texture cache and
 * holds none. Copies are checked for both kinds.
 */
#include "core/sprite_frames/SGSpriteFrame.h"

#include "core/renderer/RenderServices.h"
#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/textures/texture_cache_fixture.h"

#include <gtest/gtest.h>

using engine2d::SGPoint;
using engine2d::SGRect;
using engine2d::SGSize;
using engine2d::SGSpriteFrame;
using engine2d::SGTexture2D;
using engine2d_test::ScaledRenderServices;
namespace
{

using SpriteFrameTest = engine2d_test::TextureCacheTest;

TEST_F(SpriteFrameTest, SpriteFrameKeepsPointsAndPixelsApartByTheContentScale)
{
    // With a content scale of 2 a length in pixels is twice its length in points, so mixing up the
    // two units shows in the numbers.
    ScaledRenderServices doubled(2.0f);
    engine2d::RenderServices::install(&doubled);
    writeImage("sheet.png", 8, 8);
    SGTexture2D* texture = engine2d::SGTextureCache::sharedTextureCache()->addImage("sheet.png");
    ASSERT_NE(texture, nullptr);

    // The long form takes pixels. Halved into points, 64 × 32 becomes 32 × 16, the offset (4, -2)
    // becomes (2, -1) and the original width 70 becomes 35.
    SGSpriteFrame* frame = SGSpriteFrame::createWithTexture(texture, SGRect(0, 0, 64, 32), true,
                                                            SGPoint(4, -2), SGSize(70, 40));
    engine2d_test::expectRectEq(frame->getRect(), SGRect(0, 0, 32, 16));
    engine2d_test::expectRectEq(frame->getRectInPixels(), SGRect(0, 0, 64, 32));
    EXPECT_TRUE(frame->isRotated());
    EXPECT_FLOAT_EQ(frame->getOffset().x, 2.0f);
    EXPECT_FLOAT_EQ(frame->getOffset().y, -1.0f);
    EXPECT_FLOAT_EQ(frame->getOriginalSize().width, 35.0f);
    EXPECT_FLOAT_EQ(frame->getOriginalSizeInPixels().height, 40.0f);
    EXPECT_EQ(frame->getTexture(), texture);
    // One reference is the texture cache's and the other is the frame's.
    EXPECT_EQ(texture->retainCount(), 2u);

    // The short form takes points: no rotation or offset, the rectangle as original size.
    SGSpriteFrame* whole = SGSpriteFrame::createWithTexture(texture, SGRect(1, 2, 3, 4));
    // From points to pixels: (1, 2, 3, 4) doubles to (2, 4, 6, 8).
    engine2d_test::expectRectEq(whole->getRectInPixels(), SGRect(2, 4, 6, 8));
    EXPECT_FALSE(whole->isRotated());
    EXPECT_FLOAT_EQ(whole->getOriginalSizeInPixels().width, 6.0f);
    // A setter in one unit has to update the other as well: 5 points become 10 pixels here, and an
    // offset of 6 pixels becomes 3 points below.
    whole->setRect(SGRect(0, 0, 5, 5));
    engine2d_test::expectRectEq(whole->getRectInPixels(), SGRect(0, 0, 10, 10));
    whole->setOffsetInPixels(SGPoint(6, 6));
    EXPECT_FLOAT_EQ(whole->getOffset().x, 3.0f);

    // A copy is a new frame with the same values and the same texture.
    auto* copy = static_cast<SGSpriteFrame*>(frame->copy());
    // The caller owns the copy, which is why the test releases it at the end.
    ASSERT_NE(copy, frame);
    engine2d_test::expectRectEq(copy->getRect(), frame->getRect());
    EXPECT_TRUE(copy->isRotated());
    EXPECT_FLOAT_EQ(copy->getOffsetInPixels().x, 4.0f);
    EXPECT_EQ(copy->getTexture(), texture);
    copy->release();
}

TEST_F(SpriteFrameTest, SpriteFrameOfAFileNameLoadsThroughTheCache)
{
    writeImage("tile.png", 4, 4);
    SGSpriteFrame* frame = SGSpriteFrame::create("tile.png", SGRect(0, 0, 2, 2));
    EXPECT_EQ(frame->getTextureFilename(), "tile.png");
    SGTexture2D* texture = frame->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, engine2d::SGTextureCache::sharedTextureCache()->textureForKey("tile.png"));
    // The one reference is the cache's, in contrast to the frame made from a texture above, which
    // adds its own.
    EXPECT_EQ(texture->retainCount(), 1u) << "the frame does not keep a file's texture";

    auto* copy = static_cast<SGSpriteFrame*>(frame->copy());
    EXPECT_EQ(copy->getTextureFilename(), "tile.png");
    EXPECT_EQ(copy->getTexture(), texture);
    copy->release();

    // A missing file still gives a frame. Only its texture is null, so callers have to check the
    // texture rather than the frame.
    EXPECT_EQ(SGSpriteFrame::create("absent.png", SGRect(0, 0, 1, 1))->getTexture(), nullptr);
    EXPECT_EQ(SGSpriteFrame::createWithTexture(nullptr, SGRect())->getTexture(), nullptr);
}

} // namespace
