/*
 * Draws nested clipping layouts and samples pixels to see what survives, for both the stencil and
 * the scissor method. Clipping areas must intersect down the tree, and the GL tests must be off
 * again once a frame is finished. The scissor rectangle is also checked by itself, including when
 * it is computed anew, as is the depth at which stencil nesting runs out of bits.
 */
#include "extension/ui/base/Layout.h"
#include "lib/engine2d/extension/ui/ui_fixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::ui;
using namespace engine2d_test;

namespace
{

constexpr Rgba8 kRedPixel = {255, 0, 0, 255};
constexpr Rgba8 kGreenPixel = {0, 255, 0, 255};
constexpr Rgba8 kBlackPixel = {0, 0, 0, 255};

using LayoutClippingTest = WidgetSceneTest;

// A layout of the size at the position, filled with a solid colour.
Layout* filledLayout(float x, float y, float width, float height, sgColor3B colour)
{
    Layout* layout = Layout::create();
    layout->setSize(SGSize(width, height));
    layout->setPosition(SGPoint(x, y));
    layout->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    layout->setBackGroundColor(colour);
    return layout;
}

TEST_F(LayoutClippingTest, NestedLayoutsClipToTheirIntersection)
{
    // Both methods must give the same picture, so the expectations are shared.
    for (LayoutClippingType type : {LAYOUT_CLIPPING_STENCIL, LAYOUT_CLIPPING_SCISSOR})
    {
        SCOPED_TRACE(type);
        // The group lives as long as the test, so the layouts of the previous round have to go
        // first.
        group->clear();
        Layout* outer = filledLayout(0, 0, 64, 128, sgColor3B{0, 0, 0});
        outer->setClippingEnabled(true);
        outer->setClippingType(type);
        Layout* inner = filledLayout(0, 0, 128, 64, sgColor3B{0, 0, 0});
        inner->setClippingEnabled(true);
        inner->setClippingType(type);
        // Content far larger than both.
        inner->addChild(filledLayout(-50, -50, 300, 300, sgColor3B{255, 0, 0}));
        outer->addChild(inner);
        // Drawn after the nested layout: clipped by the outer layout alone.
        outer->addChild(filledLayout(0, 96, 128, 32, sgColor3B{0, 255, 0}));
        group->addWidget(outer);
        drawFrame();
        // The outer layout is 64 wide and the inner one 64 high, so red survives only in the 64 ×
        // 64 corner. The point (100, 30) is inside the inner but outside the outer layout, (30,
        // 80) the other way round. The green strip starts at height 96, beyond the inner layout,
        // and is cut only at x 64.
        EXPECT_TRUE(pixelNear(30, 30, kRedPixel));
        EXPECT_TRUE(pixelNear(100, 30, kBlackPixel));
        EXPECT_TRUE(pixelNear(30, 80, kBlackPixel));
        EXPECT_TRUE(pixelNear(30, 110, kGreenPixel));
        EXPECT_TRUE(pixelNear(100, 110, kBlackPixel));
        // A test left on would clip whatever is drawn next.
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    }
}

TEST_F(LayoutClippingTest, NestedScissorRectanglesIntersectAndOnlyTheOuterSwitchesTheTest)
{
    Layout* outer = filledLayout(10, 10, 60, 60, sgColor3B{0, 0, 0});
    outer->setClippingEnabled(true);
    outer->setClippingType(LAYOUT_CLIPPING_SCISSOR);
    Layout* inner = filledLayout(40, 20, 60, 60, sgColor3B{0, 0, 0});
    inner->setClippingEnabled(true);
    inner->setClippingType(LAYOUT_CLIPPING_SCISSOR);
    outer->addChild(inner);
    group->addWidget(outer);
    // In world space the outer layout spans 10 to 70 both ways, and the inner one 50 to 110 by 30
    // to 90. They share 50 to 70 by 30 to 70, which is 20 × 40 at (50, 30).
    const SGRect box = inner->getClippingRect();
    EXPECT_TRUE(box.equals(SGRect(50, 30, 20, 40)));
    EXPECT_TRUE(outer->getClippingRect().equals(SGRect(10, 10, 60, 60)));

    // The rectangle is kept until the layout's size changes or it enters again.
    outer->setPosition(SGPoint(0, 0));
    EXPECT_TRUE(outer->getClippingRect().equals(SGRect(10, 10, 60, 60)));
    // Setting the same size again is enough to drop the kept rectangle, and the new position then
    // takes effect.
    outer->setSize(SGSize(60, 60));
    EXPECT_TRUE(outer->getClippingRect().equals(SGRect(0, 0, 60, 60)));
}

TEST_F(LayoutClippingTest, StencilLayoutsNestUpToTheStencilBits)
{
    // Eight nested layouts use the eight bits; a ninth inside them draws unclipped, still
    // within the eight around it.
    Widget* parent = group->getRootWidget();
    for (int level = 0; level < 9; ++level)
    {
        // The ninth layout is narrower so that its clipping would be noticed: the red at x 50 lies
        // outside its 32 but inside the 64 of the others.
        const float width = level < 8 ? 64.0f : 32.0f;
        Layout* clip = filledLayout(0, 0, width, 128, sgColor3B{0, 0, 0});
        clip->setClippingEnabled(true);
        // Each layout goes into the one before, which makes the nesting one level deeper per
        // round.
        parent->addChild(clip);
        parent = clip;
    }
    parent->addChild(filledLayout(0, 0, 128, 128, sgColor3B{255, 0, 0}));
    drawFrame();
    EXPECT_TRUE(pixelNear(50, 64, kRedPixel));
    EXPECT_TRUE(pixelNear(100, 64, kBlackPixel));
}

} // namespace
