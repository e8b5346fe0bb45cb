/*
 * Runs the work of each frame and owns what it needs: view, scenes, scheduler, action manager,
 * input dispatchers and statistics labels. init builds the services and installs the director as
 * the current DirectorServices and RenderServices; attachGLView then adds the view. renderFrame is
 * the centre: it measures the step, updates the scheduler, switches and draws the scene, and swaps
 * the buffers. Pause state, the last clock reading and the draw-call counter carry over from frame
 * to frame. The destructor undoes init, releasing nodes while the services are still installed.
 */
#include "core/director/SGDirector.h"

#include "core/actions/SGActionManager.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/config/SGConfiguration.h"
#include "core/director/DirectorClock.h"
#include "core/director/SGDisplayLinkDirector.h"
#include "core/director/draw_call_count.h"
#include "core/director/engine_caches.h"
#include "core/input/SGKeypadDispatcher.h"
#include "core/layers/SGScene.h"
#include "core/log/SGLog.h"
#include "core/math/matrix_stacks.h"
#include "core/device/SGAccelerometer.h"
#include "core/renderer/pending_draws.h"
#include "core/scheduler/SGScheduler.h"
#include "core/touch/SGTouchDispatcher.h"
#include "core/view/SGEGLViewProtocol.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace engine2d
{

// Raised by addDrawCall and set back to 0 at the end of drawStats, so here it stands for one
// frame's count only while statistics are shown.
uint32_t drawCallCount = 0;

namespace
{
SGDirector* sharedDirectorInstance = nullptr;

// A function-local static exists from its first use, so the factory can be set before a director
// is created.
StatsLabelFactory& statsLabelFactory()
{
    static StatsLabelFactory factory;
    return factory;
}

// Seconds from one clock reading to a later one, in float as the frame statistics use them.
float secondsBetween(const sg_timeval& from, const sg_timeval& to)
{
    // Subtracts as integers before going to float, which could not hold large readings to the
    // microsecond. From 10 s and 900000 microseconds to 11 s and 100000 gives 1 - 0.8 = 0.2.
    return static_cast<float>(to.tv_sec - from.tv_sec) +
           static_cast<float>(to.tv_usec - from.tv_usec) / 1000000.0f;
}
} // namespace

SGDirector* SGDirector::sharedDirector()
{
    if (sharedDirectorInstance == nullptr)
    {
        // Stored before init runs, so a sharedDirector call made during init finds this instance
        // instead of creating a second one.
        sharedDirectorInstance = new SGDisplayLinkDirector();
        sharedDirectorInstance->init();
    }
    return sharedDirectorInstance;
}

// Never creates a director: null before the first sharedDirector call and after destruction.
SGDirector* SGDirector::currentDirector()
{
    return sharedDirectorInstance;
}

SGDirector::SGDirector() = default;

SGDirector::~SGDirector()
{
    // Nodes go first, while the scheduler and action manager can still be reached through the
    // installed services.
    m_fpsLabel.reset();
    m_spfLabel.reset();
    m_drawsLabel.reset();
    m_runningScene.reset();
    m_notificationNode.reset();
    m_scenesStack.clear();
    // Only this director's own installation is withdrawn; one made since by another object stays.
    if (DirectorServices::current() == this)
    {
        DirectorServices::install(nullptr);
    }
    if (RenderServices::current() == this)
    {
        RenderServices::install(nullptr);
    }
    m_scheduler.reset();
    m_actionManager.reset();
    m_touchDispatcher.reset();
    m_keypadDispatcher.reset();
    m_accelerometer.reset();
    // A view still attached (no shutdown ran) goes with its owner.
    m_openGLView.reset();
    // Balances the push in init, once the owned objects are released.
    SGAutoreleasePoolManager::sharedManager()->pop();
    SGAutoreleasePoolManager::purgeSharedManager();
    if (sharedDirectorInstance == this)
    {
        sharedDirectorInstance = nullptr;
    }
}

bool SGDirector::init()
{
    applyConfigurationDefaults();
    m_runningScene.reset();
    m_nextScene = nullptr;
    m_notificationNode.reset();
    m_scenesStack.clear();
    m_scenesStack.reserve(1);
    m_projectionDelegate = nullptr;

    m_accumDt = 0.0f;
    m_frameRate = 0.0f;
    m_fpsLabel.reset();
    m_spfLabel.reset();
    m_drawsLabel.reset();
    m_totalFrames = 0;
    m_frames = 0;
    std::memset(m_statsText, 0, sizeof m_statsText);
    m_lastUpdate = {0, 0};

    m_isPaused = false;
    m_isEndRequested = false;
    m_winSizeInPoints = SGSize();
    m_openGLView.reset();
    m_contentScaleFactor = 1.0f;

    m_scheduler = Retained<SGScheduler>::adopt(new SGScheduler());
    m_actionManager = Retained<SGActionManager>::adopt(new SGActionManager());
    // Actions step before every other per-frame update.
    m_scheduler->scheduleUpdateForTarget(m_actionManager.get(), kSGPrioritySystem, false);

    m_touchDispatcher = Retained<SGTouchDispatcher>::adopt(new SGTouchDispatcher());
    m_touchDispatcher->init();
    m_keypadDispatcher = Retained<SGKeypadDispatcher>::adopt(new SGKeypadDispatcher());
    m_accelerometer.reset(new SGAccelerometer());

    // Nodes built from here on run on this director's scheduler and action manager.
    DirectorServices::install(this);
    RenderServices::install(this);
    // The destructor pops this pool, so init and destruction must stay paired.
    SGAutoreleasePoolManager::sharedManager()->push();
    return true;
}

uint32_t SGDirector::getClassTypeInfo() const
{
    static const uint32_t id = hashTypeInfoName(typeid(SGDirector));
    return id;
}

// Runs in init and again after a configuration dictionary is loaded, so it can change the rate of
// a director already in use.
void SGDirector::applyConfigurationDefaults()
{
    SGConfiguration* configuration = SGConfiguration::sharedConfiguration();
    const double fps = configuration->getNumber("engine2d.fps", 60.0);
    // A zero, negative or absurd rate would stall or spin the frame loop: keep 60.
    const double usableFps = fps > 0.0 && fps <= 1000.0 ? fps : 60.0;
    if (usableFps != fps)
    {
        SGLogWarning("director: configured frame rate %g refused, using 60", fps);
    }
    m_animationInterval = 1.0 / usableFps;
    // The saved interval is set too, so a resume after a reload uses the new rate and not the one
    // from before the pause.
    m_oldAnimationInterval = m_animationInterval;
    m_isDisplayStats = configuration->getBool("engine2d.display_fps", false);

    // An unknown name leaves m_projection as it was. Only the field is set here; no matrix is
    // touched.
    const std::string projection = configuration->getCString("engine2d.gl.projection", "3d");
    if (projection == "3d")
    {
        m_projection = kSGDirectorProjection3D;
    }
    else if (projection == "2d")
    {
        m_projection = kSGDirectorProjection2D;
    }
    else if (projection == "custom")
    {
        m_projection = kSGDirectorProjectionCustom;
    }
    applyTextureConfiguration(*configuration);
}

void SGDirector::attachGLView(SGEGLViewProtocol* view)
{
    if (view == nullptr)
    {
        SGLogError("director: attachGLView refused a null view");
        return;
    }
    if (view == m_openGLView.get())
    {
        return;
    }
    // A view without a ready context is accepted too; gatheredConfiguration then asks for the
    // capabilities on first need.
    if (view->isOpenGLReady())
    {
        SGConfiguration* configuration = SGConfiguration::sharedConfiguration();
        configuration->gatherGPUInfo();
        configuration->dumpInfo();
    }
    m_openGLView.reset(view);
    m_winSizeInPoints = view->getDesignResolutionSize();
    // Existing labels belong to the former view, so the next drawStats makes new ones.
    forgetStatsLabels();
    setGLDefaultValues();
    view->setTouchDelegate(m_touchDispatcher.get());
    m_touchDispatcher->setDispatchEvents(true);
}

SGEGLViewProtocol* SGDirector::getOpenGLView() const
{
    return m_openGLView.get();
}

void SGDirector::onViewResolutionChanged(SGEGLViewProtocol* view)
{
    // Reports from a view that is not attached must not change the window size.
    if (view == nullptr || view != m_openGLView.get())
    {
        return;
    }
    m_winSizeInPoints = view->getDesignResolutionSize();
    forgetStatsLabels();
    setGLDefaultValues();
}

bool SGDirector::hasGLContext()
{
    return m_openGLView != nullptr && m_openGLView->isOpenGLReady();
}

bool SGDirector::readClock(sg_timeval& out)
{
    // An injected clock wins; it is not owned and must stay alive while it is set.
    DirectorClock* clock = m_clock != nullptr ? m_clock : SystemDirectorClock::shared();
    return clock->now(out);
}

void SGDirector::setClock(DirectorClock* clock)
{
    // m_lastUpdate keeps the old clock's reading, so call setNextDeltaTimeZero(true) when swapping
    // clocks between frames.
    m_clock = clock;
}

// ----- Time

double SGDirector::getAnimationInterval()
{
    return m_animationInterval;
}

float SGDirector::getDeltaTime() const
{
    return m_deltaTime;
}

uint32_t SGDirector::getTotalFrames()
{
    return m_totalFrames;
}

float SGDirector::getSecondsPerFrame() const
{
    return m_secondsPerFrame;
}

bool SGDirector::isPaused() const
{
    return m_isPaused;
}

bool SGDirector::isNextDeltaTimeZero() const
{
    return m_isNextDeltaTimeZero;
}

void SGDirector::setNextDeltaTimeZero(bool isZero)
{
    m_isNextDeltaTimeZero = isZero;
}

void SGDirector::pause()
{
    // A second pause would otherwise save the slow 0.25 as the interval to return to.
    if (m_isPaused)
    {
        return;
    }
    m_oldAnimationInterval = m_animationInterval;
    // Four frames per second keep the screen alive at little cost.
    setAnimationInterval(0.25);
    // Holds back only the scheduler update; renderFrame goes on drawing and switching scenes.
    m_isPaused = true;
}

void SGDirector::resume()
{
    if (!m_isPaused)
    {
        return;
    }
    setAnimationInterval(m_oldAnimationInterval);
    // Restarts the measurement here, or the first step would include the time since the last
    // paused frame, about a quarter of a second at the paused rate.
    sg_timeval now = {0, 0};
    if (readClock(now))
    {
        m_lastUpdate = now;
    }
    m_isPaused = false;
    m_deltaTime = 0.0f;
}

void SGDirector::updateDeltaTime()
{
    sg_timeval now = {0, 0};
    // On failure m_lastUpdate and a pending zero request are kept, so the next good reading covers
    // the gap.
    if (!readClock(now))
    {
        SGLogWarning("director: the clock cannot be read; frame step 0");
        m_deltaTime = 0.0f;
        return;
    }
    if (m_isNextDeltaTimeZero)
    {
        m_deltaTime = 0.0f;
        m_isNextDeltaTimeZero = false;
    }
    else
    {
        m_deltaTime = secondsBetween(m_lastUpdate, now);
        // A reading earlier than the last one must not run the scheduler backwards.
        if (m_deltaTime < 0.0f)
        {
            m_deltaTime = 0.0f;
        }
    }
    // Stored after a zeroed step too, so the skipped time is not charged to the next frame.
    m_lastUpdate = now;
}

void SGDirector::renderFrame()
{
    updateDeltaTime();
    if (!m_isPaused)
    {
        // Comes before the scene switch below, so a next scene set during the update is shown in
        // this same frame.
        m_scheduler->update(m_deltaTime);
    }
    // A frame the view held back was drawn while the update ran: it is shown before this one
    // is drawn over it.
    if (m_openGLView != nullptr)
    {
        m_openGLView->presentHeldFrame();
    }
    // Without a ready context the clear is skipped, while visits and frame counting still run.
    const bool hasContext = hasGLContext();
    if (hasContext)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Done between update and drawing, so the running scene is not replaced here during its own
    // visit.
    if (m_nextScene != nullptr)
    {
        switchToNextScene();
    }
    // The model-view stack is current since setProjection.
    matrixStackPush();
    if (m_runningScene)
    {
        m_runningScene->visit();
    }
    // Visited after the scene, so it is drawn on top of it.
    if (m_notificationNode)
    {
        m_notificationNode->visit();
    }
    visitLogOverlay();
    // Sprites held back are drawn (and counted) before the statistics and the swap.
    flushPendingDraws();
    if (m_isDisplayStats)
    {
        drawStats();
    }
    // Pairs with the push above, so model-view changes made while drawing do not build up over
    // frames.
    matrixStackPop();
    ++m_totalFrames;
    if (m_openGLView != nullptr)
    {
        m_openGLView->swapBuffers();
    }
    if (m_isDisplayStats)
    {
        sg_timeval now = {0, 0};
        if (readClock(now))
        {
            // Measured from this frame's clock reading through the swap, so the figure drawStats
            // shows is that of an earlier frame.
            m_secondsPerFrame = secondsBetween(m_lastUpdate, now);
        }
    }
}

// ----- Owned objects

SGScheduler* SGDirector::getScheduler()
{
    return m_scheduler.get();
}

void SGDirector::setScheduler(SGScheduler* scheduler)
{
    if (scheduler != m_scheduler.get())
    {
        m_scheduler.reset(scheduler);
    }
}

SGActionManager* SGDirector::getActionManager()
{
    return m_actionManager.get();
}

void SGDirector::setActionManager(SGActionManager* actionManager)
{
    if (actionManager != m_actionManager.get())
    {
        m_actionManager.reset(actionManager);
    }
}

SGTouchDispatcher* SGDirector::getTouchDispatcher()
{
    return m_touchDispatcher.get();
}

void SGDirector::setTouchDispatcher(SGTouchDispatcher* touchDispatcher)
{
    if (touchDispatcher != m_touchDispatcher.get())
    {
        m_touchDispatcher.reset(touchDispatcher);
    }
}

SGKeypadDispatcher* SGDirector::getKeypadDispatcher()
{
    return m_keypadDispatcher.get();
}

void SGDirector::setKeypadDispatcher(SGKeypadDispatcher* keypadDispatcher)
{
    m_keypadDispatcher.reset(keypadDispatcher);
}

SGAccelerometer* SGDirector::getAccelerometer()
{
    return m_accelerometer.get();
}

void SGDirector::setAccelerometer(SGAccelerometer* accelerometer)
{
    // Takes ownership. Resetting to the pointer already held would delete the object in use, hence
    // the test.
    if (accelerometer != m_accelerometer.get())
    {
        m_accelerometer.reset(accelerometer);
    }
}

SGNode* SGDirector::getNotificationNode() const
{
    return m_notificationNode.get();
}

void SGDirector::setNotificationNode(SGNode* node)
{
    m_notificationNode.reset(node);
}

// ----- Statistics

bool SGDirector::isDisplayStats() const
{
    return m_isDisplayStats;
}

void SGDirector::setDisplayStats(bool isDisplayStats)
{
    m_isDisplayStats = isDisplayStats;
}

float SGDirector::getFrameRate() const
{
    return m_frameRate;
}

void SGDirector::setStatsLabelFactory(StatsLabelFactory factory)
{
    // Affects labels made later; a set already made, or a failed attempt, stays until
    // forgetStatsLabels runs.
    statsLabelFactory() = std::move(factory);
}

void SGDirector::forgetStatsLabels()
{
    m_fpsLabel.reset();
    m_spfLabel.reset();
    m_drawsLabel.reset();
    // Clearing the flag is what makes the next drawStats try again.
    m_areStatsLabelsMade = false;
}

void SGDirector::createStatsLabels()
{
    // The old set goes first, so the factory can free what the labels share.
    forgetStatsLabels();
    // Made once per view and scale, even when making fails: a failure is logged once.
    m_areStatsLabelsMade = true;
    const StatsLabelFactory& factory = statsLabelFactory();
    // No factory means no labels and no message; drawStats then only keeps its counters.
    if (!factory)
    {
        return;
    }
    m_fpsLabel = factory("00.0");
    m_spfLabel = factory("0.000");
    m_drawsLabel = factory("000");
    // All three or none: drawStats needs the full set.
    if (!m_fpsLabel || !m_spfLabel || !m_drawsLabel)
    {
        SGLogError("director: the statistics labels could not be made");
        m_fpsLabel.reset();
        m_spfLabel.reset();
        m_drawsLabel.reset();
        return;
    }
    // Stacked upward from the visible origin: frame rate at 0, seconds per frame at 17, draw calls
    // at 34.
    const SGPoint origin = getVisibleOrigin();
    m_drawsLabel->setPosition(origin + SGPoint(0.0f, 34.0f));
    m_spfLabel->setPosition(origin + SGPoint(0.0f, 17.0f));
    m_fpsLabel->setPosition(origin);
}

void SGDirector::drawStats()
{
    ++m_frames;
    m_accumDt += m_deltaTime;
    // Made here rather than with the view: most runs never show statistics, and the labels'
    // texture and program would cost every start-up.
    if (!m_areStatsLabelsMade)
    {
        createStatsLabels();
    }
    if (m_fpsLabel && m_spfLabel && m_drawsLabel)
    {
        // The texts change about every half second, averaged over the frames since the last
        // change. With steps of 0.04 s the 13th frame brings the sum to 0.52, and 13 / 0.52 shows
        // as "25.0".
        if (m_accumDt > 0.5f)
        {
            std::snprintf(m_statsText, sizeof m_statsText, "%.3f",
                          static_cast<double>(m_secondsPerFrame));
            m_spfLabel->setString(m_statsText);
            m_frameRate = static_cast<float>(m_frames) / m_accumDt;
            m_frames = 0;
            m_accumDt = 0.0f;
            std::snprintf(m_statsText, sizeof m_statsText, "%.1f",
                          static_cast<double>(m_frameRate));
            m_fpsLabel->setString(m_statsText);
            // Read before the labels are drawn, so it counts the frame's other draws and not the
            // statistics' own.
            std::snprintf(m_statsText, sizeof m_statsText, "%4lu",
                          static_cast<unsigned long>(drawCallCount));
            m_drawsLabel->setString(m_statsText);
        }
        m_drawsLabel->visit();
        m_fpsLabel->visit();
        m_spfLabel->visit();
        // Sends the labels' held-back draws now, so the reset below removes them instead of
        // leaving them to the next frame's count.
        flushPendingDraws();
    }
    drawCallCount = 0;
}

SGConfiguration* SGDirector::gatheredConfiguration()
{
    SGConfiguration* configuration = SGConfiguration::sharedConfiguration();
    // A size of 0 means the capabilities were not gathered yet, for example when the view had no
    // ready context on attaching.
    if (configuration->getMaxTextureSize() > 0)
    {
        return configuration;
    }
    if (!hasGLContext())
    {
        return nullptr;
    }
    configuration->gatherGPUInfo();
    return configuration;
}

int SGDirector::getMaxTextureSize()
{
    // GL ES 2.0 guarantees at least 64 pixels.
    constexpr int kMinimumMaxTextureSize = 64;
    SGConfiguration* configuration = gatheredConfiguration();
    const int size = configuration != nullptr ? configuration->getMaxTextureSize() : 0;
    // The minimum is also the answer without a context, as the size is then 0.
    return size >= kMinimumMaxTextureSize ? size : kMinimumMaxTextureSize;
}

bool SGDirector::supportsPVRTC()
{
    SGConfiguration* configuration = gatheredConfiguration();
    // False while the capabilities cannot be gathered, so an answer taken before the context is
    // ready should not be kept.
    return configuration != nullptr && configuration->supportsPVRTC();
}

bool SGDirector::supportsNPOT()
{
    return true;
}

bool SGDirector::supportsBGRA8888()
{
    // The configuration's own flag only knows the IMG extension; the EXT one uploads alike.
    SGConfiguration* configuration = gatheredConfiguration();
    return configuration != nullptr &&
           (configuration->supportsBGRA8888() ||
            configuration->checkForGLExtension("GL_EXT_texture_format_BGRA8888"));
}

void SGDirector::addDrawCall()
{
    ++drawCallCount;
}

void SGDirector::purgeCachedData()
{
    purgeCachedEngineData(m_openGLView != nullptr);
}

void SGDirector::setShutdownObserver(std::function<void(const char* step)> observer)
{
    m_shutdownObserver = std::move(observer);
}

} // namespace engine2d
