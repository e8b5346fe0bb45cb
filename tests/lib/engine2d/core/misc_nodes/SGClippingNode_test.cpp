/*
 * Draws small scenes with clipping nodes and reads pixels back to see where their content shows.
 * One kind of node clips by the shape of a stencil node, the other by a rectangle, and both are
 * tried alone and nested. Content is mostly a red fill larger than the clip, so a red pixel means
 * let through and a black one means cut away. After the nested draws the GL stencil and scissor
 * tests must be off again, or they would clip whatever is drawn next.
 */
#include "core/misc_nodes/SGClippingNode.h"
#include "core/misc_nodes/SGClippingRegionNode.h"

#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/sprite_nodes/SGSprite.h"
#include "lib/engine2d/core/draw_nodes/drawn_scene.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

TEST_F(SpriteSceneTest, StencilClipsInsideOrOutside)
{
    struct Case
    {
        const char* name;
        bool hasStencil;
        bool visibleStencil;
        bool inverted;
        Rgba8 inside;
        Rgba8 outside;
    };
    // The probes are x 30, inside the stencil's 0 to 64, and x 100, outside it. A missing stencil
    // and an invisible one both count as an empty shape, which hides everything unless inverted.
    const Case cases[] = {
        {"clipped to the stencil", true, true, false, kRed8, kBlack8},
        {"inverted", true, true, true, kBlack8, kRed8},
        {"no stencil hides all", false, true, false, kBlack8, kBlack8},
        {"no stencil inverted shows all", false, true, true, kRed8, kRed8},
        {"invisible stencil hides all", true, false, false, kBlack8, kBlack8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        // The stencil is green and no case expects green, so the test also shows that a stencil
        // marks its area without being painted.
        SGDrawNode* stencil = filledRect(0, 0, 64, 128, kGreenF);
        stencil->setVisible(c.visibleStencil);
        SGClippingNode* clip = SGClippingNode::create(c.hasStencil ? stencil : nullptr);
        clip->setInverted(c.inverted);
        clip->addChild(fullScreen(kRedF));
        scene->addChild(clip);
        drawFrame();
        EXPECT_TRUE(pixelNear(30, 64, c.inside));
        EXPECT_TRUE(pixelNear(100, 64, c.outside));
    }
}

TEST_F(SpriteSceneTest, NestedStencilsIntersectAndSiblingsKeepTheOuterClip)
{
    SGClippingNode* outer = SGClippingNode::create(filledRect(0, 0, 64, 128, kGreenF));
    // The outer stencil spans x 0 to 64 and the inner one y 0 to 64, so the red fill survives only
    // in the lower left quarter, where (30, 30) lies.
    SGClippingNode* inner = SGClippingNode::create(filledRect(0, 0, 128, 64, kGreenF));
    inner->addChild(fullScreen(kRedF));
    outer->addChild(inner);
    // Drawn after the inner clip, this sibling must be cut at x 64 but not at y 64, so the inner
    // node has to hand back the outer stencil state.
    outer->addChild(filledRect(0, 96, 128, 128, kGreenF));
    scene->addChild(outer);
    drawFrame();
    EXPECT_TRUE(pixelNear(30, 30, kRed8));
    EXPECT_TRUE(pixelNear(100, 30, kBlack8));
    EXPECT_TRUE(pixelNear(30, 80, kBlack8));
    EXPECT_TRUE(pixelNear(30, 110, kGreen8));
    EXPECT_TRUE(pixelNear(100, 110, kBlack8));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(SpriteSceneTest, StencilNestingBeyondTheBitsDrawsUnclipped)
{
    // Seven nested clips use bits 0 to 6; the eighth would need the last bit and draws plain.
    SGNode* parent = scene;
    // Each clip becomes the parent of the next, so after the loop parent is the innermost, the
    // eighth.
    for (int level = 0; level < 8; ++level)
    {
        SGClippingNode* clip = SGClippingNode::create(filledRect(0, 0, 64, 128, kGreenF));
        parent->addChild(clip);
        parent = clip;
    }
    // The count of eight levels fits only a stencil buffer of 8 bits, so the test stops here on
    // any other depth.
    ASSERT_EQ(SGClippingNode::getStencilBits(), 8);
    static_cast<SGClippingNode*>(parent)->setInverted(true);
    parent->addChild(fullScreen(kRedF));
    drawFrame();
    // Inverted and clipped, the eighth would show nothing inside its stencil.
    EXPECT_TRUE(pixelNear(30, 64, kRed8));
    // The seven outer clips still hold, so the unclipped eighth cannot paint beyond x 64.
    EXPECT_TRUE(pixelNear(100, 64, kBlack8));
}

TEST_F(SpriteSceneTest, AlphaThresholdCutsTransparentStencilPixels)
{
    // Left half transparent, right half opaque.
    SGSprite* stencil = SGSprite::createWithTexture(
        makeTexture(4, 4, [](int x, int) { return x < 2 ? sgColor4B{} : kWhite; }));
    // A texture of 4 by 4 scaled by 32 and centred at (64, 64) covers 0 to 128, with its two
    // transparent columns over x 0 to 64.
    stencil->setScale(32);
    stencil->setPosition(SGPoint(64, 64));
    SGClippingNode* clip = SGClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->addChild(fullScreen(kRedF));
    scene->addChild(clip);
    drawFrame();
    EXPECT_TRUE(pixelNear(30, 64, kBlack8));
    EXPECT_TRUE(pixelNear(100, 64, kRed8));
    EXPECT_EQ(stencil->getShaderProgram(), SGShaderCache::sharedShaderCache()->programForKey(
                                               kSGShader_PositionTextureColorAlphaTest));

    // Without a threshold the whole quad clips.
    clip->setAlphaThreshold(1);
    // Drawing with a threshold left the alpha test program on the stencil, as checked above.
    // Without putting the plain one back, the transparent half would still be cut out.
    stencil->setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    drawFrame();
    EXPECT_TRUE(pixelNear(30, 64, kRed8));
}

TEST_F(SpriteSceneTest, RegionClipsAndNestedRegionsRestoreTheOuterBox)
{
    SGClippingRegionNode* outer = SGClippingRegionNode::create(SGRect(0, 0, 64, 128));
    SGClippingRegionNode* inner = SGClippingRegionNode::create(SGRect(0, 0, 128, 64));
    inner->addChild(fullScreen(kRedF));
    outer->addChild(inner);
    // A sibling after the inner region is still clipped by the outer one.
    outer->addChild(filledRect(0, 96, 128, 128, kGreenF));
    scene->addChild(outer);
    drawFrame();
    EXPECT_TRUE(pixelNear(30, 30, kRed8));
    EXPECT_TRUE(pixelNear(30, 80, kBlack8));
    EXPECT_TRUE(pixelNear(30, 110, kGreen8));
    EXPECT_TRUE(pixelNear(100, 110, kBlack8));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    // With the inner region off, the red is no longer cut at y 64, but the outer region still ends
    // it at x 64.
    inner->setClippingEnabled(false);
    drawFrame();
    EXPECT_TRUE(pixelNear(30, 80, kRed8));
    EXPECT_TRUE(pixelNear(100, 30, kBlack8)); // still inside the outer region only
}

TEST_F(SpriteSceneTest, ScaledRegionScalesItsOriginAndSize)
{
    SGClippingRegionNode* region = SGClippingRegionNode::create(SGRect(0, 0, 20, 10));
    region->setPosition(SGPoint(10, 10));
    region->setScale(2);
    SGNode* holder = SGNode::create();
    holder->addChild(region);
    scene->addChild(holder);
    scene->addChild(SGNode::create());
    // Scaled and moved, this fill reaches far past the region on all sides, so the edges probed
    // below are those of the region.
    region->addChild(filledRect(-100, -100, 200, 200, kRedF));
    drawFrame();
    // World origin (10, 10), times the node's scale: the box runs from (20, 20) to (60, 40).
    EXPECT_TRUE(pixelNear(19, 30, kBlack8));
    EXPECT_TRUE(pixelNear(21, 30, kRed8));
    // If only the size were scaled, the box would end at (50, 30) and this pixel would be black.
    EXPECT_TRUE(pixelNear(58, 38, kRed8));
    EXPECT_TRUE(pixelNear(61, 30, kBlack8));
    EXPECT_TRUE(pixelNear(30, 41, kBlack8));
}

} // namespace
