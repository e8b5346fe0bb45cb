/*
 * Drives a director with a fake clock, a fake view and scenes that log their life-cycle calls.
 * Scene changes and the shutdown are only requested by a call and carried out on the next tick, so
 * most tests make a request, tick, and then compare the events collected since the last look.
 * DirectorFrameTest adds a node that records the step of each update, which shows what the
 * scheduler receives when the clock jumps, fails or stands still. The director is shared, so the
 * fixture and some tests restore global settings afterwards.
 */
#include "core/director/SGDirector.h"

#include "core/actions/SGDelayTime.h"
#include "core/actions/SGRepeatForever.h"
#include "core/base/SGString.h"
#include "core/base/TypeInfo.h"
#include "core/director/SGDirectorDelegate.h"
#include "core/director/SGDisplayLinkDirector.h"
#include "core/director/draw_call_count.h"
#include "core/layers/SGTransitionScene.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/textures/SGTexture2D.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace engine2d;
using engine2d::test::DirectorTest;
using engine2d::test::FakeGLView;
using engine2d::test::RecordingApplication;
using engine2d::test::ViewLog;

namespace
{

// A node whose per-frame update records the step it is given.
class StepNode : public SGNode
{
public:
    // Called by the scheduler once scheduleUpdate has been called on the node.
    void update(float dt) override
    {
        steps.push_back(dt);
    }

    std::vector<float> steps;
};

// A statistics label that records the texts it shows and how often it is drawn.
struct StatsLog
{
    // Takes the texts the labels are created with as well as later changes, from all labels in one
    // list.
    std::vector<std::string> texts;
    int visits = 0;
};

class RecordingStatsLabel : public StatsLabel
{
public:
    explicit RecordingStatsLabel(StatsLog& log) : m_log(log)
    {
    }

    void setString(const char* text) override
    {
        m_log.texts.push_back(text);
    }

    void setPosition(const SGPoint& position) override
    {
    }

    void visit() override
    {
        ++m_log.visits;
    }

private:
    // The director owns the labels, so what they record lives outside them, where the test can
    // read it.
    StatsLog& m_log;
};

// A node that notes its destruction.
class WatchedNode : public SGNode
{
public:
    explicit WatchedNode(bool& isDestroyed) : m_isDestroyed(isDestroyed)
    {
    }

    ~WatchedNode() override
    {
        m_isDestroyed = true;
    }

private:
    // Refers to a flag of the test, which must outlive the node.
    bool& m_isDestroyed;
};

class DirectorFrameTest : public DirectorTest
{
protected:
    // A running scene with a node whose updates record the frame steps.
    StepNode* runStepScene()
    {
        SGScene* scene = SGScene::create();
        auto* node = new StepNode();
        scene->addChild(node);
        // The scene holds the node from here on; the returned pointer is good only as long as the
        // scene keeps it.
        node->release();
        node->scheduleUpdate();
        director->runWithScene(scene);
        // Enters the scene. The first frame after a start steps zero, and that step is cleared so
        // the tests see only their own frames.
        tick(0.0);
        node->steps.clear();
        return node;
    }
};

TEST_F(DirectorFrameTest, ReadsItsSettingsFromTheConfiguration)
{
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getProjection(), kSGDirectorProjection3D);
    EXPECT_FALSE(director->isDisplayStats());

    struct Case
    {
        const char* key;
        const char* value;
        double interval;
        SGDirectorProjection projection;
        bool isDisplayStats;
    };
    const Case cases[] = {
        {"engine2d.fps", "30", 1.0 / 30.0, kSGDirectorProjection3D, false},
        {"engine2d.gl.projection", "2d", 1.0 / 60.0, kSGDirectorProjection2D, false},
        {"engine2d.gl.projection", "custom", 1.0 / 60.0, kSGDirectorProjectionCustom, false},
        // An unknown projection text leaves the projection as it was.
        {"engine2d.gl.projection", "4d", 1.0 / 60.0, kSGDirectorProjection3D, false},
        {"engine2d.display_fps", "true", 1.0 / 60.0, kSGDirectorProjection3D, true},
        // A rate that would stall the loop is refused.
        {"engine2d.fps", "0", 1.0 / 60.0, kSGDirectorProjection3D, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // An unknown projection text keeps the current one, so each case starts from 3D; otherwise
        // the "4d" case would inherit "custom" from the case before it.
        director->setProjection(kSGDirectorProjection3D);
        // Drops the key of the previous case, so the settings a case does not name fall back to
        // their defaults.
        SGConfiguration::purgeConfiguration();
        SGConfiguration::sharedConfiguration()->setObject(c.key, SGString::create(c.value));
        director->applyConfigurationDefaults();
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), c.interval);
        EXPECT_EQ(director->getProjection(), c.projection);
        EXPECT_EQ(director->isDisplayStats(), c.isDisplayStats);
    }
}

TEST_F(DirectorFrameTest, StepsTheSchedulerByTheClockTime)
{
    StepNode* node = runStepScene();
    tick(0.1);
    tick(0.25);
    // A clock that goes backwards gives a step of 0, and the next step counts from there.
    clock.advance(-1.0);
    director->frameTick();
    tick(0.05);
    // Applies to one frame only: the next tick steps zero although the clock moved by 0.5, and the
    // flag is cleared.
    director->setNextDeltaTimeZero(true);
    tick(0.5);
    EXPECT_FALSE(director->isNextDeltaTimeZero());
    // A clock that cannot be read gives 0 and keeps the last time stamp.
    clock.isFailing = true;
    tick(0.2);
    clock.isFailing = false;
    tick(0.1);
    // In order: two plain frames, the backward clock, the step after it, the frame forced to zero,
    // the failed reading, and 0.3. The last is 0.2 + 0.1, as the failed frame kept the old time
    // stamp and its time is made up once the clock reads again.
    const std::vector<float> expected = {0.1f, 0.25f, 0.0f, 0.05f, 0.0f, 0.0f, 0.3f};
    ASSERT_EQ(node->steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(node->steps[i], expected[i], 1e-5f) << "frame " << i;
    }
}

// The time before the first frame after a start went into starting (loading, start-up
// scripts), not playing: that frame steps zero, and the frames after it by the clock.
TEST_F(DirectorFrameTest, TheFirstFrameAfterAStartStepsZero)
{
    director->runWithScene(SGScene::create());
    // Enters the scene; the 0.7 seconds are dropped, not passed on to the following frame.
    tick(0.7);
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    tick(0.02);
    EXPECT_NEAR(director->getDeltaTime(), 0.02f, 1e-5f);

    director->stopAnimation();
    clock.advance(3.0);
    director->startAnimation();
    // Both the 3 seconds spent stopped and this half second are discarded.
    tick(0.5);
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    tick(0.03);
    EXPECT_NEAR(director->getDeltaTime(), 0.03f, 1e-5f);

    // A new rate restarts the schedule but is no start.
    director->setAnimationInterval(1.0 / 30.0);
    tick(0.04);
    EXPECT_NEAR(director->getDeltaTime(), 0.04f, 1e-5f);
}

TEST_F(DirectorFrameTest, PausingSlowsTheFramesAndFreezesTheScheduler)
{
    RecordingApplication application;
    StepNode* node = runStepScene();
    // Forgets the rates set while starting, so only the changes made by pausing are compared.
    application.intervals.clear();

    director->pause();
    // The second pause must do nothing. If it saved the current rate again, it would save the slow
    // 0.25, and resume could not return to 1/60.
    director->pause();
    EXPECT_TRUE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    EXPECT_EQ(application.intervals, std::vector<double>{0.25});
    const int swapsBefore = viewLog.swaps;
    tick(0.25);
    tick(0.25);
    EXPECT_TRUE(node->steps.empty()) << "paused frames ran the scheduler";
    EXPECT_EQ(viewLog.swaps, swapsBefore + 2) << "paused frames are still drawn";

    // The time spent paused never reaches the scheduler.
    clock.advance(10.0);
    director->resume();
    EXPECT_FALSE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    // The step is 0.02 and not 10.02, since resume starts counting time afresh.
    tick(0.02);
    ASSERT_EQ(node->steps.size(), 1u);
    EXPECT_NEAR(node->steps[0], 0.02f, 1e-5f);

    application.intervals.clear();
    director->resume();
    EXPECT_TRUE(application.intervals.empty()) << "resume without pause changed the rate";
}

TEST_F(DirectorFrameTest, StoppedAnimationSkipsTicksUntilStarted)
{
    // isInvalid belongs to the subclass; the cast relies on the shared director being a display
    // link director.
    auto* linkDirector = static_cast<SGDisplayLinkDirector*>(director);
    director->runWithScene(SGScene::create());
    tick();
    const unsigned int frames = director->getTotalFrames();
    director->stopAnimation();
    EXPECT_TRUE(linkDirector->isInvalid());
    // Ticks still arrive while the animation is stopped, but they count no frames.
    tick();
    tick();
    EXPECT_EQ(director->getTotalFrames(), frames);
    director->startAnimation();
    tick();
    EXPECT_EQ(director->getTotalFrames(), frames + 1);
}

TEST_F(DirectorTest, PushPopAndReplaceSendTheLifeCycleCalls)
{
    SGScene* first = makeScene("first");
    SGScene* second = makeScene("second");
    SGScene* third = makeScene("third");
    director->runWithScene(first);
    // runWithScene only queues the scene; the tick enters it.
    tick();
    EXPECT_EQ(takeEvents(), "enter first, enterTransitionFinish first");

    director->pushScene(second);
    tick();
    // A covered scene exits but gets no cleanup, because it stays on the stack and will come back.
    EXPECT_EQ(takeEvents(), "exitTransitionStart first, exit first, enter second, "
                            "enterTransitionFinish second");
    EXPECT_EQ(director->getSceneCount(), 2u);

    director->replaceScene(third);
    tick();
    // The replaced scene leaves the stack for good, so cleanup follows its exit. The first scene,
    // still below, hears nothing.
    EXPECT_EQ(takeEvents(), "exitTransitionStart second, exit second, cleanup second, "
                            "enter third, enterTransitionFinish third");

    director->popScene();
    tick();
    // Popping cleans up the third scene and enters the first one again.
    EXPECT_EQ(takeEvents(), "exitTransitionStart third, exit third, cleanup third, "
                            "enter first, enterTransitionFinish first");
    EXPECT_EQ(director->getRunningScene(), first);

    // Only one scene is left, so there is nothing to return to. The request is visible at once,
    // without a tick.
    director->popScene();
    EXPECT_TRUE(director->isEndRequested()) << "popping the last scene ends the director";
}

TEST_F(DirectorTest, PopsToAStackLevel)
{
    SGScene* scenes[] = {makeScene("a"), makeScene("b"), makeScene("c")};
    director->runWithScene(scenes[0]);
    director->pushScene(scenes[1]);
    director->pushScene(scenes[2]);
    tick();
    takeEvents();

    // The stack holds three scenes, so level 3 is already met and level 7 cannot be reached.
    director->popToSceneStackLevel(3);
    director->popToSceneStackLevel(7);
    tick();
    EXPECT_EQ(takeEvents(), "") << "levels at or above the stack size change nothing";

    // Scene b is covered, not running, so it gets its cleanup without an exit.
    director->popToRootScene();
    tick();
    // The running scene exits once, in the pop; the switch only enters the root.
    EXPECT_EQ(takeEvents(), "exitTransitionStart c, exit c, cleanup c, cleanup b, enter a, "
                            "enterTransitionFinish a");
    EXPECT_EQ(director->getSceneCount(), 1u);

    // Level 0 would leave no scene at all, which counts as ending, just as popping the last scene
    // does.
    director->popToSceneStackLevel(0);
    EXPECT_TRUE(director->isEndRequested());
}

TEST_F(DirectorTest, TransitionScenesEnterAndExitTheirScenesThemselves)
{
    SGScene* outgoing = makeScene("out");
    SGScene* incoming = makeScene("in");
    director->runWithScene(outgoing);
    tick();
    takeEvents();
    // The name makes the transition's own calls appear in the same event list as those of its
    // scenes.
    SGTransitionScene* transition = named(SGTransitionScene::create(1.0f, incoming), "transition");

    director->replaceScene(transition);
    tick();
    // The director enters only the transition, which then enters the incoming scene itself.
    // Exiting the outgoing scene here as well would make it exit twice.
    EXPECT_EQ(takeEvents(), "enter transition, exitTransitionStart out, enter in, "
                            "enterTransitionFinish transition")
        << "the outgoing scene's exit is left to the transition";

    // The test puts the incoming scene in place itself rather than letting the one-second
    // transition run out.
    director->replaceScene(incoming);
    tick();
    EXPECT_EQ(takeEvents(), "exitTransitionStart transition, exit transition, exit out, "
                            "enterTransitionFinish in, cleanup transition, cleanup out")
        << "the incoming scene is entered by the transition, not the director; the outgoing "
           "scene the transition replaced goes with it";
    // The incoming scene got its enter call while the transition ran, so the switch sends it only
    // enterTransitionFinish.
    EXPECT_EQ(director->getRunningScene(), incoming);
}

TEST_F(DirectorTest, AScenePoppedFromUnderATransitionIsEnteredAgain)
{
    SGScene* below = makeScene("below");
    director->runWithScene(below);
    tick();
    // Pushed, not replaced: the scene below stays on the stack while the transition shows it as
    // the outgoing scene.
    director->pushScene(named(SGTransitionScene::create(1.0f, makeScene("in")), "transition"));
    tick();
    takeEvents();

    director->popScene();
    tick();
    EXPECT_EQ(director->getRunningScene(), below);
    EXPECT_TRUE(below->isRunning());
    // The transition exits both of its scenes when it leaves, the one below included. That scene
    // is the next to run, so the director has to enter it again, although it was still running
    // when the pop was requested.
    EXPECT_EQ(takeEvents(), "exitTransitionStart transition, exit transition, exit below, "
                            "exitTransitionStart in, exit in, cleanup transition, cleanup in, "
                            "enter below, enterTransitionFinish below")
        << "the transition takes its incoming scene along; the scene below comes back";
}

TEST_F(DirectorTest, ShutdownCleansUpTheScenesBelowTheRunningOne)
{
    // Not held by the test: only the director's stack keeps this scene.
    SGScene* below = SGScene::create();
    bool isNodeDestroyed = false;
    auto* node = new WatchedNode(isNodeDestroyed);
    below->addChild(node);
    node->release();
    // An action that never ends holds on to its target, so the node is freed only if the scene's
    // cleanup stops the action.
    node->runAction(SGRepeatForever::create(SGDelayTime::create(1.0f)));
    director->runWithScene(below);
    tick();
    director->pushScene(makeScene("top"));
    tick();
    takeEvents();

    director->end();
    tick();
    // The scene below is a plain SGScene and logs nothing; whether it was cleaned up shows in the
    // destroyed node instead.
    EXPECT_EQ(takeEvents(), "exitTransitionStart top, exit top, cleanup top");
    EXPECT_TRUE(isNodeDestroyed) << "the covered scene's running action kept its node alive";
}

TEST_F(DirectorTest, RefusesSceneChangesWithoutScenes)
{
    // There is no running scene to replace, so the scene is not taken on.
    director->replaceScene(makeScene("lost"));
    // Popping an empty stack is ignored. Unlike popping the last scene it must not request the
    // end, as checked below.
    director->popScene();
    director->pushScene(nullptr);
    // The refusal names the call that was made, not the one it goes through.
    testing::internal::CaptureStderr();
    director->runWithScene(nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "director: runWithScene refused a null scene"),
              std::string::npos);
    EXPECT_EQ(director->getSceneCount(), 0u);
    EXPECT_FALSE(director->isEndRequested());
    tick();
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, ShutsDownInOrderOnTheTickAfterEnd)
{
    SGScene* scene = makeScene("scene");
    director->runWithScene(scene);
    tick();
    takeEvents();
    // Both pointers are kept only to be compared after the shutdown; they must not be dereferenced
    // then.
    SGNotificationCenter* centre = SGNotificationCenter::sharedNotificationCenter();
    SGConfiguration* configuration = SGConfiguration::sharedConfiguration();

    std::vector<std::string> steps;
    // The observer is told the name of each step as the shutdown goes along, which makes the order
    // itself testable.
    director->setShutdownObserver([&steps](const char* step) { steps.emplace_back(step); });
    director->end();
    EXPECT_EQ(SGDirector::currentDirector(), director) << "end waits for the next tick";
    tick();

    EXPECT_EQ(SGDirector::currentDirector(), nullptr);
    EXPECT_EQ(takeEvents(), "exitTransitionStart scene, exit scene, cleanup scene");
    EXPECT_EQ(viewLog.calls, std::vector<std::string>{"endView"});
    EXPECT_TRUE(viewLog.isDeleted);
    // Scenes leave before the caches they draw from are purged, and the state cache, the view and
    // the director go last. Moving a step means changing this list too.
    const std::vector<std::string> expected = {
        "unscheduleAll",
        "removeAllDelegates",
        "exitRunningScene",
        "removeAllScenes",
        "stopAnimation",
        "releaseStatsLabels",
        "hideLogOverlay",
        "SGLabelBMFont::purgeCachedData",
        "drawPrimitivesFree",
        "SGAnimationCache::purgeSharedAnimationCache",
        "SGSpriteFrameCache::purgeSharedSpriteFrameCache",
        "SGTextureCache::purgeSharedTextureCache",
        "SGShaderCache::purgeSharedShaderCache",
        "SGFileUtils::purgeFileUtils",
        "SGConfiguration::purgeConfiguration",
        "SGUserDefault::purgeSharedUserDefault",
        "SGNotificationCenter::purgeNotificationCenter",
        "glStateInvalidate",
        "endView",
        "releaseDirector",
    };
    EXPECT_EQ(steps, expected);

    // The purged singletons and the director come back new.
    EXPECT_NE(SGConfiguration::sharedConfiguration(), configuration);
    EXPECT_NE(SGNotificationCenter::sharedNotificationCenter(), centre);
    SGDirector* next = SGDirector::sharedDirector();
    EXPECT_EQ(next->getRunningScene(), nullptr);
    EXPECT_EQ(next->getVisibleSize().width, 0.0f) << "no view is attached to a new director";
}

TEST_F(DirectorTest, ConvertsBetweenViewAndGLCoordinates)
{
    // The 3D projection inverts a perspective matrix in float, whose depth values crowd near
    // the far plane; its round trip is good to a few hundredths of a point.
    struct Case
    {
        // Each projection has its own limits, one for the flip alone and one for going there and
        // back.
        SGDirectorProjection projection;
        float flipTolerance;
        float roundTripTolerance;
    };
    const Case cases[] = {
        {kSGDirectorProjection2D, 1e-3f, 1e-3f},
        {kSGDirectorProjection3D, 0.5f, 0.05f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.projection);
        director->setProjection(c.projection);
        for (const SGPoint& point :
             {SGPoint(0.0f, 0.0f), SGPoint(100.0f, 50.0f), SGPoint(479.0f, 319.0f)})
        {
            const SGPoint gl = director->convertToGL(point);
            EXPECT_NEAR(gl.x, point.x, c.flipTolerance);
            // View coordinates run down from the top and GL coordinates up from the bottom, so y =
            // 50 becomes kHeight - 50 while x stays.
            EXPECT_NEAR(gl.y, kHeight - point.y, c.flipTolerance);
            const SGPoint back = director->convertToUI(gl);
            EXPECT_NEAR(back.x, point.x, c.roundTripTolerance);
            EXPECT_NEAR(back.y, point.y, c.roundTripTolerance);
        }
    }
}

TEST_F(DirectorTest, ProjectionsSetTheViewportAndTheMatrices)
{
    director->setProjection(kSGDirectorProjection2D);
    EXPECT_EQ(viewLog.viewport.size.width, kWidth);
    EXPECT_EQ(viewLog.viewport.size.height, kHeight);
    Mat4 projection;
    matrixStackGet(kMatrixModeProjection, &projection);
    // Orthographic: x = 480 maps to clip x = 1.
    EXPECT_NEAR(projection.m[0] * kWidth + projection.m[12], 1.0f, 1e-6f);

    // The custom projection hands the matrices over to the delegate, which must therefore be set
    // before the projection is chosen.
    struct CustomProjection : SGDirectorDelegate
    {
        void updateProjection() override
        {
            ++calls;
        }
        int calls = 0;
    } custom;
    director->setDelegate(&custom);
    director->setProjection(kSGDirectorProjectionCustom);
    EXPECT_EQ(custom.calls, 1);
    EXPECT_EQ(director->getProjection(), kSGDirectorProjectionCustom);
    // The delegate is a local object and is detached before it goes out of scope.
    director->setDelegate(nullptr);
}

TEST_F(DirectorTest, StatisticsChangeAtMostEveryHalfSecondAndResetTheDrawCount)
{
    StatsLog stats;
    // The factory is used for every label the director creates, so all three write into the same
    // log.
    SGDirector::setStatsLabelFactory(
        [&stats](const char* text)
        {
            stats.texts.push_back(text);
            return std::make_unique<RecordingStatsLabel>(stats);
        });
    director->createStatsLabels();
    // The factory is static and refers to the local log, so it is removed as soon as the labels
    // exist.
    SGDirector::setStatsLabelFactory(nullptr);
    EXPECT_EQ(stats.texts, (std::vector<std::string>{"00.0", "0.000", "000"}));
    stats.texts.clear();
    director->setDisplayStats(true);
    director->runWithScene(SGScene::create());
    // Steps zero but counts as a frame, which makes it the first of the four below.
    tick(0.0);

    for (int frame = 0; frame < 3; ++frame)
    {
        // Pretends seven draws were made before the frame; the tick must reset the counter whether
        // or not the texts change.
        drawCallCount = 7;
        tick(0.2);
        EXPECT_EQ(drawCallCount, 0u) << "frame " << frame;
    }
    // 0.6 seconds over four frames: one update after the third 0.2-second frame.
    ASSERT_EQ(stats.texts.size(), 3u);
    // The update sets one text per label, the draw count last. The times add up to 0.2, 0.4 and
    // 0.6, so only the third frame passes half a second.
    EXPECT_EQ(stats.texts[2], "   7");
    EXPECT_NEAR(director->getFrameRate(), 4 / 0.6f, 1e-3f);
    // The labels are drawn in each of the four frames, three visits a frame, even when their texts
    // stay the same.
    EXPECT_EQ(stats.visits, 4 * 3);
    // Time is counted afresh after an update, so another 0.2 seconds changes no text.
    tick(0.2);
    EXPECT_EQ(stats.texts.size(), 3u);
}

TEST_F(DirectorTest, ServesTheRenderingClasses)
{
    // The rendering classes reach the director through this interface, so a change made on one
    // side must show on the other.
    EXPECT_EQ(RenderServices::current(), director);
    director->setContentScaleFactor(2.0f);
    EXPECT_EQ(RenderServices::current()->getContentScaleFactor(), 2.0f);
    director->runWithScene(SGScene::create());
    tick();
    EXPECT_EQ(RenderServices::current()->getTotalFrames(), director->getTotalFrames());
    drawCallCount = 0;
    RenderServices::current()->addDrawCall();
    EXPECT_EQ(drawCallCount, 1u);
    // Without a GL context the capabilities are the least GL ES 2.0 promises.
    EXPECT_EQ(RenderServices::current()->getMaxTextureSize(), 64);
    EXPECT_FALSE(RenderServices::current()->supportsPVRTC());

    SGConfiguration::sharedConfiguration()->setObject("engine2d.texture.pixel_format_for_png",
                                                      SGString::create("rgba4444"));
    // Storing the key alone changes nothing here; the format is taken over when the defaults are
    // applied.
    director->applyConfigurationDefaults();
    EXPECT_EQ(SGTexture2D::defaultAlphaPixelFormat(), kSGTexture2DPixelFormat_RGBA4444);
    SGConfiguration::sharedConfiguration()->setObject("engine2d.texture.pixel_format_for_png",
                                                      SGString::create("rgb565"));
    director->applyConfigurationDefaults();
    EXPECT_EQ(SGTexture2D::defaultAlphaPixelFormat(), kSGTexture2DPixelFormat_RGBA4444)
        << "an unknown format changes nothing";
    // The default format is static and would outlive this director, so later tests get the usual
    // one back.
    SGTexture2D::setDefaultAlphaPixelFormat(kSGTexture2DPixelFormat_RGBA8888);

    director->end();
    tick();
    EXPECT_NE(RenderServices::current(), director) << "the defaults serve again";
}

TEST_F(DirectorTest, ReportsItsClassAndSizes)
{
    // The hash is that of the base class, although the shared director is a display link director.
    EXPECT_EQ(director->getClassTypeInfo(), hashTypeName("N8engine2d10SGDirectorE"));
    EXPECT_EQ(director->getWinSize().width, kWidth);
    director->setContentScaleFactor(2.0f);
    // Sizes in pixels are points times the scale factor; the visible size below stays in points.
    EXPECT_EQ(director->getWinSizeInPixels().height, kHeight * 2.0f);
    EXPECT_EQ(director->getVisibleSize().width, kWidth);
    EXPECT_EQ(DirectorServices::current(), director);
}

TEST(DirectorLifetime, AViewAttachedWithoutShutdownGoesWithTheDirector)
{
    // This test has no fixture, so it clears the configuration itself, before and after.
    SGConfiguration::purgeConfiguration();
    SGDirector* director = SGDirector::sharedDirector();
    ViewLog viewLog;
    director->attachGLView(new FakeGLView(viewLog, 100.0f, 100.0f));
    // Attaching null is ignored and the first view stays.
    director->attachGLView(nullptr);
    EXPECT_NE(director->getOpenGLView(), nullptr);
    // Drops the director without end and a tick, so no shutdown step runs and the view has to be
    // deleted along with the director.
    director->release();
    EXPECT_TRUE(viewLog.isDeleted);
    // Both ways to reach a director must answer null now, rather than a pointer to the deleted
    // one.
    EXPECT_EQ(SGDirector::currentDirector(), nullptr);
    EXPECT_EQ(DirectorServices::current(), nullptr);
    SGConfiguration::purgeConfiguration();
}

} // namespace
