/*
 * Checks the images a widget node makes from parts of its tree and from engine nodes attached to
 * it. A snapshot is rendered at once or, when deferred, at the next tick; the tests then put it in
 * a StaticImage, tick, visit and read pixels back from the surface. An attached engine node is
 * drawn into its image only while something besides the node's own entry holds that image, so
 * reference counts and pool drains decide the result.
 */
#include "gui/node/WidgetNode.h"

#include "gui/graphic/texture/CTexture.h"
#include "gui/image/Image.h"
#include "gui/widgets/StaticImage.h"
#include "lib/engine2d/core/textures/texture_cache_fixture.h"
#include "sources/gui/widget_fixture.h"

#include <gtest/gtest.h>

namespace
{

class SnapshotTest : public gui_test::WidgetTest
{
protected:
    // An autoreleased image of one colour.
    gui::Image* solid(unsigned char r, unsigned char g, unsigned char b)
    {
        // Comes with a reference for the caller, released below once the image holds its own.
        gui::CTexture* texture = makeSolidTexture(r, g, b);
        gui::Image* image = gui::Image::create(texture, gui::Pixmap{0, 0, 2, 2});
        texture->release();
        return image;
    }

    // A 40 × 20 widget at (x, y): red above, blue below.
    gui::Widget* makeTwoTone(float x, float y)
    {
        gui::Widget* widget = make("twoTone", x, y, 40, 20);
        gui::StaticImage* top = make<gui::StaticImage>("top", 0, 0, 40, 10);
        top->setImage(solid(255, 0, 0));
        gui::StaticImage* bottom = make<gui::StaticImage>("bottom", 0, 10, 40, 10);
        bottom->setImage(solid(0, 0, 255));
        // The red half goes in first, because a later test reaches it as child 0.
        widget->addWidget(top);
        widget->addWidget(bottom);
        return widget;
    }

    // Shows the image at (50, 60), size 40 × 20, and draws the node.
    void show(gui::Image* image)
    {
        gui::StaticImage* view = make<gui::StaticImage>("view", 50, 60, 40, 20);
        view->setImage(image);
        node->addWidget(view);
        node->tick(0.0f);
        // Cleared between the tick and the visit, so only what the visit draws is left to read.
        clearSurface();
        node->visit();
    }
};

// Renders as any engine node would, and counts its visits.
class CountingNode : public engine2d::SGNode
{
public:
    // Does not call the base visit, so a visit leaves a count and no drawing.
    void visit() override
    {
        ++visits;
    }
    int visits = 0;
};

// Reports no support for textures with sides that are not powers of two; the scale of 1 keeps
// texture sizes equal to widget sizes.
class NoNpotServices : public engine2d_test::ScaledRenderServices
{
public:
    NoNpotServices() : ScaledRenderServices(1.0f)
    {
    }
    bool supportsNPOT() override
    {
        return false;
    }
};

TEST_F(SnapshotTest, SnapshotsAreGreyAndUpright)
{
    gui::Widget* widget = makeTwoTone(5, 5);
    node->addWidget(widget);
    node->tick(0.0f);
    gui::Image* image = node->createRenderImage(widget);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTexture()->getWidth(), 40);
    show(image);
    // Grey is the weighted luminance: 0.299 × 255 is about 76 for red and 0.114 × 255 about 29 for
    // blue. An upside-down snapshot would swap the two.
    EXPECT_TRUE(uiPixelNear(60, 63, {76, 76, 76, 255}, 3));  // red's luminance on top
    EXPECT_TRUE(uiPixelNear(60, 76, {29, 29, 29, 255}, 3));  // blue's below
    EXPECT_TRUE(uiPixelNear(10, 8, {255, 0, 0, 255}));       // the widget itself unchanged

    // A side of zero leaves nothing to render, so no texture is made.
    EXPECT_EQ(node->createRenderTexture(make("flat", 0, 0, 40, 0)), nullptr);
    EXPECT_EQ(node->createRenderTexture(nullptr), nullptr);
}

TEST_F(SnapshotTest, DeferredSnapshotsShowTheFramesChanges)
{
    gui::Widget* widget = makeTwoTone(5, 5);
    node->addWidget(widget);
    gui::Image* image = node->createRenderImage(widget, true);
    ASSERT_NE(image, nullptr);
    // Changed after the request but before the tick. A snapshot taken at once would show red's
    // grey of 76 here, not white.
    static_cast<gui::StaticImage*>(widget->getChildren()[0].get())->setImage(solid(255, 255, 255));
    show(image); // the tick renders the snapshot after the frame's redraw
    EXPECT_TRUE(uiPixelNear(60, 63, {255, 255, 255, 255}, 3));

    // Snapshots still waiting when the node goes are released with it.
    gui::CTexture* pending = node->createRenderTexture(widget, true);
    // The test's own reference, the only one that may remain once the node and the pool have let
    // go.
    pending->retain();
    node->release();
    // Gives the fixture a live node again in place of the released one.
    node = new gui::WidgetNode();
    gui_test::drainPool();
    EXPECT_EQ(pending->retainCount(), 1u);
    pending->release();
}

TEST_F(SnapshotTest, WithoutNpotTexturesTheSidesArePowersOfTwo)
{
    NoNpotServices services;
    engine2d::RenderServices::install(&services);
    gui::Widget* widget = make("w", 0, 0, 100, 60);
    node->addWidget(widget);
    gui::Image* image = node->createRenderImage(widget);
    ASSERT_NE(image, nullptr);
    // The sides round up, 100 to 128 and 60 to 64, while the image still reports the widget's 100
    // × 60 and so covers only part of the texture.
    EXPECT_EQ(image->getTexture()->getWidth(), 128);
    EXPECT_EQ(image->getTexture()->getHeight(), 64);
    EXPECT_EQ(image->getWidth(), 100);
    EXPECT_EQ(image->getHeight(), 60);
    // The services live on this test's stack, so they must be uninstalled before it returns.
    engine2d::RenderServices::install(nullptr);
}

TEST_F(SnapshotTest, AttachedNodesRenderOnlyWhileTheirImageIsShown)
{
    auto* engineNode = new CountingNode();
    gui::Image* image = node->attachSGNode(engineNode, 32, 32);
    ASSERT_NE(image, nullptr);
    // A node that is already attached gives back its existing image, whatever size is asked for.
    EXPECT_EQ(node->attachSGNode(engineNode, 64, 64), image);
    EXPECT_EQ(engineNode->getParent(), node);
    // Drops the pool's reference to the image, which would otherwise count as a holder.
    gui_test::drainPool();
    node->visit();
    EXPECT_EQ(engineNode->visits, 0); // only the entry holds the image

    gui::StaticImage* view = make<gui::StaticImage>("view", 0, 0, 32, 32);
    view->setImage(image);
    node->addWidget(view);
    node->visit();
    EXPECT_EQ(engineNode->visits, 1);

    node->detachSGNode(engineNode);
    EXPECT_EQ(engineNode->getParent(), nullptr);
    node->visit();
    EXPECT_EQ(engineNode->visits, 1);
    // Detaching ends the node's hold; this drops the reference the test got from new.
    engineNode->release();
}

} // namespace
