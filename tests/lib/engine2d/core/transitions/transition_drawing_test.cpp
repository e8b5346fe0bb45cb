#include "core/base/Retained.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "core/color_layers/SGLayerColor.h"
#include "core/layers/SGScene.h"
#include "core/math/matrix_stacks.h"
#include "core/renderer/gl_state_cache.h"
#include "core/transitions/SGTransitionFade.h"
#include "core/transitions/SGTransitionFlip.h"
#include "core/transitions/SGTransitionMoveIn.h"
#include "core/transitions/SGTransitionPageTurn.h"
#include "core/transitions/SGTransitionProgress.h"
#include "core/transitions/SGTransitionTiles.h"
#include "core/transitions/SGTransitionZoom.h"
#include "support/DirectorTest.h"
#include "support/GLTest.h"
#include "support/SurfaceView.h"

#include <gtest/gtest.h>

using namespace engine2d;
using engine2d::test::FakeDirectorClock;
using engine2d_test::Rgba8;
using engine2d_test::SurfaceView;

namespace
{

const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};
const Rgba8 kBlack{0, 0, 0, 255};

// A director drawing into the GL test surface (128 × 128 points) with a red scene running
// and a blue scene to come in; each test runs one transition of 1 s to a point and probes
// the frame.
class TransitionDrawingTest : public engine2d_test::GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        glStateInvalidate();
        SGAutoreleasePoolManager::purgeSharedManager();
        SGConfiguration::purgeConfiguration();
        director = SGDirector::sharedDirector();
        director->setClock(&clock);
        director->attachGLView(new SurfaceView(surface()));
        director->setProjection(kSGDirectorProjection2D);
        outgoing = colourScene(sgColor4B{255, 0, 0, 255});
        incoming = colourScene(sgColor4B{0, 0, 255, 255});
        heldIncoming.reset(incoming);
        director->runWithScene(outgoing);
        drawFrame(0.0);
    }

    void TearDown() override
    {
        if (SGDirector::currentDirector() != nullptr)
        {
            director->end();
            director->frameTick();
        }
        heldIncoming.reset(nullptr);
        SGAutoreleasePoolManager::purgeSharedManager();
        SGConfiguration::purgeConfiguration();
        matrixStackFreeAll();
        GLTest::TearDown();
    }

    static SGScene* colourScene(const sgColor4B& colour)
    {
        SGScene* scene = SGScene::create();
        scene->addChild(SGLayerColor::create(colour));
        return scene;
    }

    void drawFrame(double seconds)
    {
        clock.advance(seconds);
        director->frameTick();
    }

    // Starts the transition and draws the frame at time t of its actions (whose first step
    // takes no time).
    void runTo(SGTransitionScene* transition, double t)
    {
        ASSERT_NE(transition, nullptr);
        director->replaceScene(transition);
        drawFrame(0.0);
        drawFrame(0.0);
        drawFrame(t);
    }

    FakeDirectorClock clock;
    SGDirector* director = nullptr;
    SGScene* outgoing = nullptr;
    SGScene* incoming = nullptr;
    Retained<SGScene> heldIncoming;
};

TEST_F(TransitionDrawingTest, MoveInCoversTheOutgoingSceneFromTheLeft)
{
    // Eased out with rate 2: at half time the incoming scene has come sqrt(0.5) of the way,
    // its right edge at about x = 90.
    runTo(SGTransitionMoveInL::create(1.0f, incoming), 0.5);
    EXPECT_TRUE(pixelNear(10, 64, kBlue));
    EXPECT_TRUE(pixelNear(80, 64, kBlue));
    EXPECT_TRUE(pixelNear(100, 64, kRed));
}

TEST_F(TransitionDrawingTest, FadeIsFullColourAtHalfTime)
{
    runTo(SGTransitionFade::create(1.0f, incoming), 0.5);
    EXPECT_TRUE(pixelNear(64, 64, kBlack));
    drawFrame(0.25);
    // Half way out of the black over the blue scene.
    EXPECT_TRUE(pixelNear(64, 64, Rgba8{0, 0, 128, 191}, 3));
}

TEST_F(TransitionDrawingTest, CrossFadeBlendsThePictures)
{
    runTo(SGTransitionCrossFade::create(1.0f, incoming), 0.5);
    EXPECT_TRUE(pixelNear(64, 64, Rgba8{128, 0, 128, 191}, 3));
}

TEST_F(TransitionDrawingTest, FlipShowsOnlyTheIncomingSceneInItsSecondHalf)
{
    runTo(SGTransitionFlipX::create(1.0f, incoming), 0.99);
    EXPECT_TRUE(pixelNear(64, 64, kBlue));
    EXPECT_TRUE(pixelNear(64, 64, kBlue));
}

TEST_F(TransitionDrawingTest, ShrinkGrowDrawsTheGrowingSceneOnTop)
{
    // At half time the incoming scene, growing about x = 85, spans about x = 25 to 115; the
    // outgoing one has shrunk to about 30 to 68 beneath it.
    runTo(SGTransitionShrinkGrow::create(1.0f, incoming), 0.5);
    EXPECT_TRUE(pixelNear(40, 64, kBlue));
    EXPECT_TRUE(pixelNear(110, 64, kBlue));
    EXPECT_TRUE(pixelNear(5, 64, kBlack));
}

TEST_F(TransitionDrawingTest, PageTurnUncoversTheIncomingSceneFromACorner)
{
    runTo(SGTransitionPageTurn::create(1.0f, incoming, false), 0.5);
    EXPECT_TRUE(pixelNear(124, 4, kBlue)) << "the turned corner";
    EXPECT_TRUE(pixelNear(4, 124, kRed)) << "the page's far corner";
}

TEST_F(TransitionDrawingTest, FadeUpHasTakenAwayTheLowerHalfOfTheTilesAtHalfTime)
{
    // 12 rows of tiles about 10.7 pixels high: at half time rows 6 and up are whole, row 0
    // is gone and rows 1 to 4 have flattened to under a third of their height.
    runTo(SGTransitionFadeUp::create(1.0f, incoming), 0.5);
    EXPECT_TRUE(pixelNear(64, 120, kRed));
    EXPECT_TRUE(pixelNear(64, 70, kRed));
    EXPECT_TRUE(pixelNear(64, 4, kBlue));
    EXPECT_TRUE(pixelNear(64, 33, kBlue)) << "the lower edge of a flattened row 3";
}

TEST_F(TransitionDrawingTest, HorizontalProgressWipesTheOutgoingPictureAway)
{
    // The outgoing picture is drawn through a bar anchored at the right: half of it remains.
    runTo(SGTransitionProgressHorizontal::create(1.0f, incoming), 0.5);
    EXPECT_TRUE(pixelNear(120, 64, kRed));
    EXPECT_TRUE(pixelNear(8, 64, kBlue));
}

} // namespace
