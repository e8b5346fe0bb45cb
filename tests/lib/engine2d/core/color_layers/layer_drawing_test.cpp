/*
 * Draws colour and gradient layers through a real director into the GL test surface and reads
 * pixels back. Each test adds layers to the running scene, then drawFrame moves the fake clock by
 * a sixtieth of a second and ticks the director once. The fixture builds the director on a fresh
 * configuration and shuts it down before the GL context's own teardown.
 */
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "core/director/draw_call_count.h"
#include "core/color_layers/SGLayerColor.h"
#include "core/color_layers/SGLayerGradient.h"
#include "core/layers/SGScene.h"
#include "core/math/matrix_stacks.h"
#include "core/renderer/gl_state_cache.h"
#include "support/DirectorTest.h"
#include "support/GLTest.h"
#include "support/SurfaceView.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using namespace engine2d;
using engine2d::test::FakeDirectorClock;
using engine2d_test::Rgba8;
using engine2d_test::SurfaceView;

namespace
{

// A director drawing into the GL test surface (128 × 128) with the 2D projection.
class LayerDrawingTest : public engine2d_test::GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // The fixture reset GL state behind the state cache's back.
        glStateInvalidate();
        SGAutoreleasePoolManager::purgeSharedManager();
        SGConfiguration::purgeConfiguration();
        director = SGDirector::sharedDirector();
        director->setClock(&clock);
        director->attachGLView(new SurfaceView(surface()));
        director->setProjection(kSGDirectorProjection2D);
        scene = SGScene::create();
        director->runWithScene(scene);
    }

    void TearDown() override
    {
        // currentDirector does not create a director, so this asks whether one is left. end only
        // requests the shutdown; the frameTick after it carries it out.
        if (SGDirector::currentDirector() != nullptr)
        {
            director->end();
            director->frameTick();
        }
        SGAutoreleasePoolManager::purgeSharedManager();
        SGConfiguration::purgeConfiguration();
        matrixStackFreeAll();
        // Comes last, because the shutdown above still frees what was made for drawing.
        GLTest::TearDown();
    }

    void drawFrame()
    {
        clock.advance(1.0 / 60.0);
        director->frameTick();
    }

    FakeDirectorClock clock;
    SGDirector* director = nullptr;
    SGScene* scene = nullptr;
};

TEST_F(LayerDrawingTest, ColourLayerFillsItsRectangle)
{
    SGLayerColor* layer = SGLayerColor::create(sgColor4B{255, 0, 0, 255}, 64.0f, 32.0f);
    layer->setPosition(32.0f, 16.0f);
    scene->addChild(layer);
    // The draw counter is global, so what earlier drawing left in it is cleared first.
    drawCallCount = 0;
    drawFrame();
    EXPECT_EQ(drawCallCount, 1u);
    // The layer covers x 32 to 95 and y 16 to 47: these are a point near its lower left and its
    // last pixel at the upper right. The two black pixels below lie to the left of it and above
    // it.
    EXPECT_TRUE(pixelNear(40, 20, Rgba8{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(95, 47, Rgba8{255, 0, 0, 255}));
    // The director clears to opaque black.
    EXPECT_TRUE(pixelNear(20, 20, Rgba8{0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(40, 60, Rgba8{0, 0, 0, 255}));
}

TEST_F(LayerDrawingTest, TranslucentColourBlendsOverWhatIsBelow)
{
    // Without a size the layer fills the whole view.
    scene->addChild(SGLayerColor::create(sgColor4B{0, 0, 255, 255}));
    scene->addChild(SGLayerColor::create(sgColor4B{255, 255, 255, 128}));
    drawFrame();
    // Source alpha 128/255 over opaque blue; the alpha channel blends the same way.
    EXPECT_TRUE(pixelNear(64, 64, Rgba8{128, 128, 255, 191}, 3));
}

TEST_F(LayerDrawingTest, GradientRunsFromTheStartColourAtTheTop)
{
    scene->addChild(SGLayerGradient::create(sgColor4B{255, 0, 0, 255}, sgColor4B{0, 0, 255, 255}));
    drawFrame();
    // Rows count upwards from the bottom, so 127 is the top row. Even there a pixel is sampled
    // slightly inside the gradient, hence the tolerance instead of pure red.
    EXPECT_TRUE(pixelNear(64, 127, Rgba8{253, 0, 2, 255}, 3));
    EXPECT_TRUE(pixelNear(64, 0, Rgba8{2, 0, 253, 255}, 3));
    EXPECT_TRUE(pixelNear(64, 64, Rgba8{128, 0, 127, 255}, 3));
}

} // namespace
