/*
 * Checks a sprite at two levels: the state it reports (texture, rectangle, offset, quad, blend
 * function) and the pixels it leaves in a drawn frame. The state tests work out the expected
 * numbers by hand for each mix of trimming, rotation, flips and opacity, and need no frame drawn.
 * The drawing tests add sprites to the fixture's scene, draw a frame and sample points well inside
 * each expected colour area. Sprites are also built from files, frames, frame names and
 * animations, where bad input must give null or change nothing.
 */
#include "core/sprite_nodes/SGSprite.h"

#include "core/director/draw_call_count.h"
#include "core/image/png_writer.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "support/TempFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using namespace engine2d;
using engine2d_test::kBlue;
using engine2d_test::kGreen;
using engine2d_test::kRed;
using engine2d_test::kWhite;
using engine2d_test::rgba;
using engine2d_test::Rgba8;
using engine2d_test::SpriteSceneTest;

namespace
{

// The colour of a pixel no sprite covers, since frames are cleared to opaque black. The drawing
// tests compare with it to show that a sprite stays inside its bounds.
constexpr sgColor4B kBlack = {0, 0, 0, 255};

// The trace adds the corner's name to a failure of either coordinate. Without it, the four calls
// made for each case would all fail at the same two lines.
void expectTexCoords(const sgQuadVertex& vertex, float u, float v, const char* corner)
{
    SCOPED_TRACE(corner);
    EXPECT_FLOAT_EQ(vertex.texCoords.u, u);
    EXPECT_FLOAT_EQ(vertex.texCoords.v, v);
}

TEST_F(SpriteSceneTest, SpriteWithoutTextureShowsTheWhiteFallback)
{
    // No texture and no rectangle are given, yet the texture must not be null, so code that reads
    // a sprite's texture needs no special case.
    SGSprite* sprite = SGSprite::create();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2u);
    EXPECT_EQ(sprite->getTexture()->getPixelsHigh(), 2u);
    // Pins both the cache key and the sharing: the sprite must hold the very texture cached under
    // this name, not a private copy.
    EXPECT_EQ(sprite->getTexture(),
              SGTextureCache::sharedTextureCache()->textureForKey("sg_2x2_white_image"));
    // The fallback's 2 × 2 size is not taken over. The rectangle stays empty, and that is what
    // lets the next texture set its own size.
    EXPECT_TRUE(sprite->getTextureRect().equals(SGRect()));
    EXPECT_TRUE(sprite->getContentSize().equals(SGSize()));

    // A zero rectangle takes the whole of a new texture.
    sprite->setTexture(quadrantTexture());
    EXPECT_TRUE(sprite->getTextureRect().equals(SGRect(0, 0, 4, 4)));
    EXPECT_TRUE(sprite->getContentSize().equals(SGSize(4, 4)));

    // Null goes back to the white texture, keeping the rectangle.
    sprite->setTexture(nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2u);
    EXPECT_TRUE(sprite->getTextureRect().equals(SGRect(0, 0, 4, 4)));
}

TEST_F(SpriteSceneTest, TrimmedFrameIsPlacedByItsOffsetAndFlips)
{
    // The texture only has to contain the 50 × 60 rectangle. No frame is drawn here, so its colour
    // does not matter.
    SGTexture2D* texture = plainTexture(kRed, 64);
    SGSpriteFrame* frame = SGSpriteFrame::createWithTexture(texture, SGRect(0, 0, 50, 60), false,
                                                            SGPoint(3, -2), SGSize(64, 64));
    // The offset is the lower left corner of the trimmed rectangle within the untrimmed 64 × 64
    // image.
    struct Case
    {
        const char* name;
        bool flipX;
        bool flipY;
        SGPoint offset;
    };
    // Trimming leaves margins of 64 - 50 = 14 and 64 - 60 = 4, so a centred rectangle starts at
    // (7, 2). The frame's offset (3, -2) moves that to (10, 0). A flip negates the offset on its
    // own axis: 7 - 3 = 4 for x, 2 + 2 = 4 for y.
    const Case cases[] = {
        {"unflipped", false, false, {10, 0}},
        {"flip x", true, false, {4, 0}},
        {"flip y", false, true, {10, 4}},
        {"both", true, true, {4, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGSprite* sprite = SGSprite::createWithSpriteFrame(frame);
        ASSERT_NE(sprite, nullptr);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        // The content size is that of the untrimmed image and ignores flips, so anchoring and
        // layout do not shift when a frame is trimmed.
        EXPECT_TRUE(sprite->getContentSize().equals(SGSize(64, 64)));
        EXPECT_FLOAT_EQ(sprite->getOffsetPosition().x, c.offset.x);
        EXPECT_FLOAT_EQ(sprite->getOffsetPosition().y, c.offset.y);
        // The quad spans the trimmed rectangle from the offset.
        EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, c.offset.x);
        EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.y, c.offset.y);
        // The far corner adds the trimmed size to the offset: unflipped, 10 + 50 = 60 and 0 + 60 =
        // 60. A flip moves the quad but keeps its corners in order; the mirroring itself is done
        // by the texture coordinates.
        EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.x, c.offset.x + 50);
        EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.y, c.offset.y + 60);
    }
}

TEST_F(SpriteSceneTest, TextureCoordinatesFollowRotationAndFlips)
{
    // With a side of 256, a power of two, the divisions below are exact in a float, so the
    // expected values carry no rounding of their own.
    SGTexture2D* texture = plainTexture(kRed, 256);
    const float l = 10 / 256.0f;
    const float t = 20 / 256.0f;
    // One texture coordinate for each corner of the quad as seen on screen, not as stored in the
    // sheet.
    struct Case
    {
        const char* name;
        bool rotated;
        bool flipX;
        bool flipY;
        sgTex2F bl, br, tl, tr;
    };
    // Unrotated: right 40, bottom 60; rotated: the rectangle's height runs along x, so
    // right 50 and bottom 50.
    const float r = 40 / 256.0f;
    const float b = 60 / 256.0f;
    const float rr = 50 / 256.0f;
    const float rb = 50 / 256.0f;
    // Flip x swaps left and right corners, flip y swaps bottom and top ones. For a rotated sprite,
    // going right on screen goes down in the sheet and going up on screen goes right in it. Its
    // flip x therefore exchanges t and rb, where an upright sprite's exchanges l and r.
    const Case cases[] = {
        {"upright", false, false, false, {l, b}, {r, b}, {l, t}, {r, t}},
        {"flip x", false, true, false, {r, b}, {l, b}, {r, t}, {l, t}},
        {"flip y", false, false, true, {l, t}, {r, t}, {l, b}, {r, b}},
        {"rotated", true, false, false, {l, t}, {l, rb}, {rr, t}, {rr, rb}},
        {"rotated flip x", true, true, false, {l, rb}, {l, t}, {rr, rb}, {rr, t}},
        {"rotated flip y", true, false, true, {rr, t}, {rr, rb}, {l, t}, {l, rb}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* sprite = new SGSprite();
        // The rectangle gives the size as shown, 30 wide and 40 high, even when rotated. In the
        // sheet a rotated one covers 40 by 30, hence 10 + 40 = 50 and 20 + 30 = 50 for its far
        // edges.
        ASSERT_TRUE(sprite->initWithTexture(texture, SGRect(10, 20, 30, 40), c.rotated));
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        const sgQuad& quad = sprite->getQuad();
        expectTexCoords(quad.bl, c.bl.u, c.bl.v, "bottom left");
        expectTexCoords(quad.br, c.br.u, c.br.v, "bottom right");
        expectTexCoords(quad.tl, c.tl.u, c.tl.v, "top left");
        expectTexCoords(quad.tr, c.tr.u, c.tr.v, "top right");
        // Gives back the reference that new created; this sprite is neither autoreleased nor added
        // to a parent.
        sprite->release();
    }
}

TEST_F(SpriteSceneTest, OpacityScalesColourOnlyWithPremultipliedAlpha)
{
    struct Case
    {
        const char* name;
        bool isPremultiplied;
        sgColor4B vertexColour;
        sgBlendFunc blend;
    };
    // Both cases set colour (255, 0, 100) and opacity 128. Premultiplied, each channel is scaled
    // by 128 / 255: 255 gives 128 and 100 gives 50. With straight alpha the channels stay as set
    // and only the alpha changes, because the blend function multiplies by it later.
    const Case cases[] = {
        {"premultiplied", true, {128, 0, 50, 128}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
        {"straight alpha", false, {255, 0, 100, 128}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGSprite* sprite = SGSprite::createWithTexture(makeTexture(
            2, 2, [](int, int) { return kWhite; }, c.isPremultiplied));
        // The colour is set before the opacity, so changing the opacity must rescale a colour that
        // is already there.
        sprite->setColor(sgColor3B{255, 0, 100});
        sprite->setOpacity(128);
        EXPECT_EQ(sprite->isOpacityModifyRGB(), c.isPremultiplied);
        // GL interpolates colours between corners, so a single corner left with an old colour
        // would show as a gradient.
        for (const sgQuadVertex* vertex : {&sprite->getQuad().bl, &sprite->getQuad().br,
                                           &sprite->getQuad().tl, &sprite->getQuad().tr})
        {
            EXPECT_EQ(vertex->colors, c.vertexColour);
        }
        // The source factor must match the pixels. GL_SRC_ALPHA on premultiplied colour would
        // apply the alpha twice and darken it.
        EXPECT_EQ(sprite->getBlendFunc().src, c.blend.src);
        EXPECT_EQ(sprite->getBlendFunc().dst, c.blend.dst);
    }
}

// The quadrant texture at 16 times its size, centred in the surface: it covers 32 to 96 on
// both axes, each quadrant 32 pixels wide.
TEST_F(SpriteSceneTest, DrawsTheTextureUprightFlippedAndRotated)
{
    // The four colours are those expected on screen, after any flip or rotation.
    struct Case
    {
        const char* name;
        bool rotated;
        bool flipX;
        bool flipY;
        sgColor4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"upright", false, false, false, kRed, kGreen, kBlue, kWhite},
        {"flip x", false, true, false, kGreen, kRed, kWhite, kBlue},
        {"flip y", false, false, true, kBlue, kWhite, kRed, kGreen},
        // Stored turned a quarter clockwise in the sheet: the sprite turns it back.
        {"rotated", true, false, false, kGreen, kWhite, kRed, kBlue},
    };
    // Held: each case's sprite is gone before the next one starts.
    const Retained<SGTexture2D> texture(quadrantTexture());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* sprite = new SGSprite();
        ASSERT_TRUE(sprite->initWithTexture(texture.get(), SGRect(0, 0, 4, 4), c.rotated));
        // Hands the reference from new to the autorelease pool, so the scene's reference is what
        // keeps the sprite during the frame.
        sprite->autorelease();
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        sprite->setPosition(64, 64);
        sprite->setScale(16);
        scene->addChild(sprite);
        // The counter is global and keeps counting across frames, so it is cleared just before the
        // frame being measured.
        drawCallCount = 0;
        drawFrame();
        EXPECT_EQ(drawCallCount, 1u);
        // The points are the centres of the four quadrants, 16 pixels from any edge, so filtering
        // at the borders cannot affect them. GL counts y upwards, so 80 is the upper row.
        EXPECT_TRUE(pixelNear(48, 80, rgba(c.topLeft)));
        EXPECT_TRUE(pixelNear(80, 80, rgba(c.topRight)));
        EXPECT_TRUE(pixelNear(48, 48, rgba(c.bottomLeft)));
        EXPECT_TRUE(pixelNear(80, 48, rgba(c.bottomRight)));
        // At x = 20 the point lies left of the sprite's edge at 32, so it must still show the
        // clear colour.
        EXPECT_TRUE(pixelNear(20, 64, rgba(kBlack)));
        // Without this, the next case would draw on top of this sprite and the draw count and
        // sampled colours would mix the two.
        scene->removeChild(sprite);
    }
}

TEST_F(SpriteSceneTest, TrimmedFrameDrawsWhereItsOffsetPlacesIt)
{
    // A 2 × 2 red rectangle trimmed out of a 4 × 4 image, shifted one pixel up and right of
    // centre: it fills the upper right quarter.
    SGSpriteFrame* frame = SGSpriteFrame::createWithTexture(plainTexture(kRed), SGRect(0, 0, 2, 2),
                                                            false, SGPoint(1, 1), SGSize(4, 4));
    SGSprite* sprite = SGSprite::createWithSpriteFrame(frame);
    sprite->setPosition(64, 64);
    sprite->setScale(16);
    scene->addChild(sprite);
    drawFrame();
    // The margin is (4 - 2) / 2 = 1 and the offset adds 1, so the rectangle starts at 2 of 4.
    // Scaled by 16 about the centre, it covers 64 to 96 on both axes.
    EXPECT_TRUE(pixelNear(80, 80, rgba(kRed)));
    EXPECT_TRUE(pixelNear(48, 80, rgba(kBlack)));
    EXPECT_TRUE(pixelNear(48, 48, rgba(kBlack)));

    // The flip negates the offset: 1 - 1 = 0, so the rectangle now covers 32 to 64 in x and keeps
    // its upper half. The next frame must pick this up from a sprite that has already been drawn.
    sprite->setFlipX(true);
    drawFrame();
    EXPECT_TRUE(pixelNear(48, 80, rgba(kRed)));
    EXPECT_TRUE(pixelNear(80, 80, rgba(kBlack)));
}

TEST_F(SpriteSceneTest, ColourAndOpacityTintTheTexture)
{
    SGSprite* sprite = SGSprite::createWithTexture(plainTexture(kWhite));
    sprite->setPosition(64, 64);
    sprite->setScale(16);
    sprite->setColor(sgColor3B{255, 0, 0});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    drawFrame();
    // Premultiplied half red over the opaque black the director clears to.
    EXPECT_TRUE(pixelNear(64, 64, Rgba8{128, 0, 0, 255}));
}

TEST_F(SpriteSceneTest, ImageFilesLoadThroughTheTextureCache)
{
    TempFolder folder;
    const std::vector<uint8_t> pixels = {
        255, 0, 0,   255, 0,   255, 0,   255, // top row: red, green
        0,   0, 255, 255, 255, 255, 255, 255, // bottom row: blue, white
    };
    ASSERT_TRUE(writePngRgba8(folder.file("two.png"), pixels.data(), 2, 2));

    SGSprite* whole = SGSprite::create(folder.file("two.png").c_str());
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->getTextureRect().equals(SGRect(0, 0, 2, 2)));
    // Rectangles count y from the top of the image, so (1, 0) is the second pixel of the top row,
    // the green one.
    SGSprite* part = SGSprite::create(folder.file("two.png").c_str(), SGRect(1, 0, 1, 1));
    ASSERT_NE(part, nullptr);
    // The same path must give the same texture object; a second load would use memory twice and
    // keep the two sprites from sharing a batch.
    EXPECT_EQ(part->getTexture(), whole->getTexture());
    part->setPosition(64, 64);
    part->setScale(32);
    scene->addChild(part);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, rgba(kGreen)));

    // A file that cannot be loaded gives no sprite at all, unlike create() without arguments,
    // which shows the white fallback. Callers must check for null.
    EXPECT_EQ(SGSprite::create(folder.file("missing.png").c_str()), nullptr);
    EXPECT_EQ(SGSprite::create(nullptr), nullptr);
    EXPECT_EQ(SGSprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(SpriteSceneTest, DisplayFrameDescribesWhatTheSpriteShows)
{
    SGTexture2D* texture = quadrantTexture();
    // The four properties all differ from a plain frame's: part of the texture, rotated, offset
    // and trimmed. One that gets lost on the way through the sprite is noticed.
    SGSpriteFrame* frame = SGSpriteFrame::createWithTexture(texture, SGRect(2, 0, 2, 2), true,
                                                            SGPoint(1, 0), SGSize(4, 4));
    SGSprite* sprite = SGSprite::createWithTexture(texture);
    // Sharing the texture is not enough: the sprite shows all 4 × 4 pixels and the frame only a 2
    // × 2 corner.
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));
    sprite->setDisplayFrame(frame);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_TRUE(sprite->isTextureRectRotated());

    SGSpriteFrame* shown = sprite->displayFrame();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTexture(), texture);
    EXPECT_TRUE(shown->getRect().equals(SGRect(2, 0, 2, 2)));
    EXPECT_TRUE(shown->isRotated());
    EXPECT_TRUE(shown->getOffset().equals(SGPoint(1, 0)));
    EXPECT_TRUE(shown->getOriginalSize().equals(SGSize(4, 4)));
    // Closes the round trip: the frame the sprite describes must itself count as the one
    // displayed.
    EXPECT_TRUE(sprite->isFrameDisplayed(shown));

    SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(frame, "corner.png");
    SGSprite* named = SGSprite::createWithSpriteFrameName("corner.png");
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(named->isFrameDisplayed(frame));
    EXPECT_EQ(SGSprite::createWithSpriteFrameName("unknown.png"), nullptr);

    // Frames of named animations; unknown names and indices change nothing.
    SGSpriteFrame* whole = SGSpriteFrame::createWithTexture(texture, SGRect(0, 0, 4, 4));
    SGAnimation* animation = SGAnimation::create();
    animation->addSpriteFrame(whole);
    animation->addSpriteFrame(frame);
    SGAnimationCache::sharedAnimationCache()->addAnimation(animation, "walk");
    sprite->setDisplayFrameWithAnimationName("walk", 0);
    EXPECT_TRUE(sprite->isFrameDisplayed(whole));
    // The animation has two frames, 0 and 1, so -1 and 2 are the nearest indices outside it on
    // either side.
    for (int index : {-1, 2})
    {
        sprite->setDisplayFrameWithAnimationName("walk", index);
        EXPECT_TRUE(sprite->isFrameDisplayed(whole));
    }
    // Index 1 would be valid in "walk" and show the other frame, so a lookup that ignored the
    // unknown name would be noticed.
    sprite->setDisplayFrameWithAnimationName("run", 1);
    EXPECT_TRUE(sprite->isFrameDisplayed(whole));
    sprite->setDisplayFrameWithAnimationName("walk", 1);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
}

TEST_F(SpriteSceneTest, ConsecutiveSpritesOfOneTextureAreOneDrawCall)
{
    SGTexture2D* texture = quadrantTexture();
    for (int i = 0; i < 3; ++i)
    {
        SGSprite* sprite = SGSprite::createWithTexture(texture);
        // Places them at x = 20, 50 and 80. Different positions must not split the batch.
        sprite->setPosition(20.0f + 30.0f * i, 64);
        scene->addChild(sprite);
    }
    // Invisible sprites cost nothing.
    SGSprite* hidden = SGSprite::createWithTexture(texture);
    hidden->setVisible(false);
    scene->addChild(hidden);
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 1u);
}

} // namespace
