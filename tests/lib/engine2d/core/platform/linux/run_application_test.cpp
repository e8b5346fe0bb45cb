/*
 * Runs a whole headless application on a fake clock and checks its exit status, the time it took,
 * the picture it saved and what is left afterwards. The test application builds a one-colour scene
 * in its launch hook or refuses to launch, and the options cap the number of frames so that a run
 * ends by itself. Expected times are exact nanoseconds, since they are read from the fake clock.
 * The last test leaves the application out and drives the main loop caller's pacer directly, one
 * refresh at a time.
 */
#include "core/platform/linux/run_application.h"

#include "core/director/SGDirector.h"
#include "core/color_layers/SGLayerColor.h"
#include "core/layers/SGScene.h"
#include "core/platform/SGApplication.h"
#include "core/platform/linux/SGDirectorCaller.h"
#include "core/platform/linux/SGEGLView.h"
#include "core/platform/linux/desktop_options.h"
#include "support/FakeFrameClock.h"
#include "support/GLTest.h"
#include "support/png_test_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d_test::FakeFrameClock;

namespace
{

// The launch hook of a game: attaches the shared view and runs a green scene, or refuses.
class GreenApplication : public SGApplication
{
public:
    bool onLaunch() override
    {
        ++launches;
        if (!willLaunch)
        {
            return false;
        }
        SGDirector* director = SGDirector::sharedDirector();
        // The view has to exist before the launch hook runs, since the hook just looks it up. The
        // scene comes last, once view, projection and interval are set.
        director->attachGLView(SGEGLView::sharedOpenGLView());
        director->setProjection(kSGDirectorProjection2D);
        director->setAnimationInterval(1.0 / 30.0);
        SGScene* scene = SGScene::create();
        scene->addChild(SGLayerColor::create(sgColor4B{0, 255, 0, 255}));
        director->runWithScene(scene);
        return true;
    }

    void onEnterBackground() override
    {
    }

    void onEnterForeground() override
    {
    }

    bool willLaunch = true;
    int launches = 0;
};

DesktopOptions headlessOptions(int frames, const std::string& screenshot)
{
    DesktopOptions options;
    options.surface.kind = GLSurfaceKind::kHeadless;
    options.surface.width = 32;
    options.surface.height = 24;
    options.frameLimit = frames;
    options.screenshotPath = screenshot;
    return options;
}

TEST(RunApplication, RunsTheFramesAndWritesTheLastOneHeadless)
{
    const std::string path = engine2d_test::GLTest::outputFolder() + "/run_application.png";
    // Removes a picture left by an earlier run, which could otherwise pass for the one this run
    // must write.
    std::remove(path.c_str());
    FakeFrameClock clock;
    GreenApplication application;
    EXPECT_EQ(runApplication(application, headlessOptions(3, path), &clock), 0);

    EXPECT_EQ(SGDirector::currentDirector(), nullptr) << "the director was shut down";
    EXPECT_EQ(SGEGLView::sharedOpenGLView(), nullptr);
    EXPECT_EQ(SGDirectorCaller::currentDirectorCaller(), nullptr);
    // Three frames at 1/30 s and the tick that shuts down: refreshes 2, 4, 6 and 8.
    EXPECT_EQ(clock.nowNanoseconds(), (8 * 1000000000LL + 59) / 60);

    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine2d_test::readPngRgba8(path, rgba, width, height));
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 24);
    // Bytes 0, 1 and 3 are red, green and alpha of the first pixel: the layer's opaque green.
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[3], 255);
    std::remove(path.c_str());
}

TEST(RunApplication, UnpacedRunTakesNoTimeBetweenFrames)
{
    setenv("ENGINE2D_UNPACED", "1", 1);
    FakeFrameClock clock;
    GreenApplication application;
    const int status = runApplication(application, headlessOptions(3, ""), &clock);
    unsetenv("ENGINE2D_UNPACED");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(clock.nowNanoseconds(), 0);

    // Any other value keeps the pacing.
    setenv("ENGINE2D_UNPACED", "0", 1);
    // The clock still stands at 0 after the unpaced run, so it can be used again. 8 refreshes are
    // 8000000000 / 60 = 133333333.3 ns, which the + 59 rounds up to 133333334.
    EXPECT_EQ(runApplication(application, headlessOptions(3, ""), &clock), 0);
    unsetenv("ENGINE2D_UNPACED");
    EXPECT_EQ(clock.nowNanoseconds(), (8 * 1000000000LL + 59) / 60);
}

TEST(RunApplication, ARefusedLaunchRunsNoFrame)
{
    FakeFrameClock clock;
    GreenApplication application;
    application.willLaunch = false;
    EXPECT_EQ(runApplication(application, headlessOptions(3, ""), &clock), 1);
    EXPECT_EQ(application.launches, 1);
    EXPECT_EQ(clock.nowNanoseconds(), 0);
    EXPECT_EQ(SGEGLView::sharedOpenGLView(), nullptr);
    EXPECT_EQ(SGDirectorCaller::currentDirectorCaller(), nullptr);
}

TEST(DirectorCaller, DrivesFramesEveryNthRefreshAndStopsForGood)
{
    FakeFrameClock clock;
    SGDirectorCaller::setClock(&clock);
    SGDirectorCaller* caller = SGDirectorCaller::sharedDirectorCaller();
    // The caller goes on using the fake clock after this reset, as the frames counted below show.
    // Clearing it keeps later callers off this local object.
    SGDirectorCaller::setClock(nullptr);
    EXPECT_EQ(SGApplication::getMainLoopCaller(), caller);

    int frames = 0;
    caller->getPacer().setCallback([&frames] { ++frames; });
    caller->setAnimationInterval(0.25);
    // 0.25 s × 60 refreshes per second = 15, so the 30 refreshes below hold two frames, at 15 and
    // 30; a second schedule from the repeated start would add more.
    EXPECT_EQ(caller->getInterval(), 15);
    caller->startMainLoop();
    caller->startMainLoop();
    for (int i = 0; i < 30; ++i)
    {
        clock.advanceRefreshes(1);
        caller->getPacer().runDueFrame();
    }
    EXPECT_EQ(frames, 2) << "one schedule, however often it was started";

    caller->setAnimationInterval(0.001);
    // 0.001 s is 0.06 of a refresh, and the interval may not fall to 0.
    EXPECT_EQ(caller->getInterval(), 1) << "intervals below one refresh run every refresh";
    SGDirectorCaller::destroy();
    EXPECT_EQ(SGDirectorCaller::currentDirectorCaller(), nullptr);
    EXPECT_EQ(SGApplication::getMainLoopCaller(), nullptr);
}

} // namespace
