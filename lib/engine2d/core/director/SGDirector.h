#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/base/TypeInfo.h"
#include "core/director/StatsLabel.h"
#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"
#include "core/director_services/DirectorServices.h"
#include "core/platform/SGTime.h"
#include "core/renderer/RenderServices.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine2d
{

class DirectorClock;
class SGAccelerometer;
class SGConfiguration;
class SGActionManager;
class SGDirectorDelegate;
class SGEGLViewProtocol;
class SGKeypadDispatcher;
class SGNode;
class SGScene;
class SGScheduler;
class SGTouchDispatcher;

enum SGDirectorProjection
{
    kSGDirectorProjection2D = 0,
    kSGDirectorProjection3D = 1,
    kSGDirectorProjectionCustom = 2,
    kSGDirectorProjectionDefault = kSGDirectorProjection3D,
};

// The process-wide owner of the frame: the stack of scenes and the running scene, the time
// between frames, the scheduler, action manager, touch and keypad dispatchers and
// accelerometer, the projection and the GL view. Each frame it runs the scheduler, draws the
// running scene, the notification node and the statistics, presents the frame and drains the
// autorelease pool. It installs itself as the nodes' director services and the rendering
// classes' render services. Main thread only.
class SGDirector : public SGObject, public TypeInfo, public DirectorServices, public RenderServices
{
public:
    // The director, created on first use (a SGDisplayLinkDirector) and initialised.
    static SGDirector* sharedDirector();
    // The director when one exists; never creates one.
    static SGDirector* currentDirector();

    ~SGDirector() override;

    // Reads the configuration, creates the owned objects and pushes the bottom autorelease
    // pool; true.
    virtual bool init();
    uint32_t getClassTypeInfo() const override;

    // Re-reads the frame rate, statistics flag, projection and texture defaults from the
    // configuration store.
    void applyConfigurationDefaults() override;

    // The director owns the view from here on and deletes a previous one. Null is refused
    // with a log line.
    void attachGLView(SGEGLViewProtocol* view);
    SGEGLViewProtocol* getOpenGLView() const;
    // The view's design resolution changed: takes the new window size and re-applies the GL
    // defaults when the view is the attached one.
    void onViewResolutionChanged(SGEGLViewProtocol* view) override;

    // ----- Scenes
    void runWithScene(SGScene* scene);
    void pushScene(SGScene* scene);
    // Refused with a log line while the stack is empty.
    void replaceScene(SGScene* scene);
    // Ends the director when the last scene goes; refused on an empty stack.
    void popScene();
    void popToRootScene();
    void popToSceneStackLevel(int level);
    SGScene* getRunningScene() const;
    // The scene the pending switch makes the running one (it is still pending while the
    // outgoing scene exits); null when no switch is pending.
    SGScene* getNextScene() const;
    unsigned int getSceneCount() const;
    // Whether the scene switch of the next frame cleans the outgoing scene up (a replace or a
    // pop does; a push does not).
    bool isSendCleanupToScene() const;
    // Shuts the engine down at the next frame.
    void end() override;
    bool isEndRequested() const;

    // ----- Time and animation
    virtual void setAnimationInterval(double seconds) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    // One display refresh: draws the frame, or shuts down after end.
    void frameTick() override = 0;
    double getAnimationInterval() override;
    virtual float getDeltaTime() const;
    uint32_t getTotalFrames() override;
    float getSecondsPerFrame() const;
    bool isPaused() const;
    bool isNextDeltaTimeZero() const;
    void setNextDeltaTimeZero(bool isZero);
    // Drops to four frames per second and stops the scheduler; drawing goes on.
    void pause() override;
    // Back to the rate before pause; the time spent paused never reaches the scheduler.
    void resume() override;
    // Not owned; null goes back to the system clock.
    void setClock(DirectorClock* clock);

    // ----- Projection and GL state
    void setProjection(SGDirectorProjection projection);
    SGDirectorProjection getProjection() const;
    void setGLDefaultValues();
    void setAlphaBlending(bool isOn);
    void setDepthTest(bool isOn);
    void setViewport();
    // Not owned.
    void setDelegate(SGDirectorDelegate* delegate);
    SGDirectorDelegate* getDelegate() const;

    // ----- Sizes and coordinates
    SGSize getWinSize() override;
    SGSize getWinSizeInPixels();
    // The view's visible size and origin; zero without a view.
    SGSize getVisibleSize();
    SGPoint getVisibleOrigin();
    float getContentScaleFactor() override;
    void setContentScaleFactor(float scale);
    // View points (origin top left) to GL points and back, through the projection. Without a
    // view the point comes back unchanged.
    SGPoint convertToGL(const SGPoint& point) override;
    SGPoint convertToUI(const SGPoint& point);

    // ----- Owned objects
    SGScheduler* getScheduler() override;
    virtual void setScheduler(SGScheduler* scheduler);
    SGActionManager* getActionManager() override;
    virtual void setActionManager(SGActionManager* actionManager);
    virtual SGTouchDispatcher* getTouchDispatcher();
    virtual void setTouchDispatcher(SGTouchDispatcher* touchDispatcher);
    SGKeypadDispatcher* getKeypadDispatcher() override;
    virtual void setKeypadDispatcher(SGKeypadDispatcher* keypadDispatcher);
    virtual SGAccelerometer* getAccelerometer();
    // Takes ownership; the old accelerometer is deleted.
    virtual void setAccelerometer(SGAccelerometer* accelerometer);

    // Drawn above every scene; retained.
    SGNode* getNotificationNode() const;
    void setNotificationNode(SGNode* node);

    // ----- Statistics
    bool isDisplayStats() const;
    void setDisplayStats(bool isDisplayStats);
    // Makes the three statistics labels afresh through the factory; none without one. The
    // first frame that shows statistics makes them when they have not been made since the
    // view, its resolution or the content scale last changed.
    void createStatsLabels();
    // The labels the director's statistics display is made with, process-wide.
    static void setStatsLabelFactory(StatsLabelFactory factory);
    float getFrameRate() const;

    // ----- Render services: the GL capabilities the configuration gathered (gathered now when
    // a GL view is attached and they are still missing), and the statistics' draw count.
    int getMaxTextureSize() override;
    bool supportsPVRTC() override;
    bool supportsNPOT() override;
    bool supportsBGRA8888() override;
    void addDrawCall() override;

    // Frees cached data that can be loaded again (memory warnings).
    void purgeCachedData();

    // Called with the name of each step of the shutdown, just before it runs; for tests that
    // check the order.
    void setShutdownObserver(std::function<void(const char* step)> observer);

protected:
    SGDirector();

    // Draws one frame: delta time, scheduler, scene switch, visits, statistics, present.
    void renderFrame();
    void updateDeltaTime();
    void switchToNextScene();
    void drawStats();
    // Drops the statistics labels, to be made again when statistics are next drawn.
    void forgetStatsLabels();
    // Tears everything down and releases the director; touches no member after returning.
    void shutdown();
    bool readClock(sg_timeval& out);
    // Whether a view with a current GL context is attached, so GL calls are allowed.
    bool hasGLContext();
    // The configuration once it holds the GL capabilities; null while they cannot be had.
    SGConfiguration* gatheredConfiguration();

    Retained<SGScheduler> m_scheduler;
    Retained<SGActionManager> m_actionManager;
    Retained<SGTouchDispatcher> m_touchDispatcher;
    Retained<SGKeypadDispatcher> m_keypadDispatcher;
    std::unique_ptr<SGAccelerometer> m_accelerometer;
    float m_deltaTime = 0.0f;
    bool m_isEndRequested = false;
    std::unique_ptr<SGEGLViewProtocol> m_openGLView;
    double m_animationInterval = 1.0 / 60.0;
    double m_oldAnimationInterval = 1.0 / 60.0;
    bool m_isDisplayStats = false;
    float m_accumDt = 0.0f;
    float m_frameRate = 0.0f;
    std::unique_ptr<StatsLabel> m_fpsLabel;
    std::unique_ptr<StatsLabel> m_spfLabel;
    std::unique_ptr<StatsLabel> m_drawsLabel;
    bool m_areStatsLabelsMade = false;
    bool m_isPaused = false;
    unsigned int m_totalFrames = 0;
    unsigned int m_frames = 0;
    float m_secondsPerFrame = 0.0f;
    Retained<SGScene> m_runningScene;
    SGScene* m_nextScene = nullptr;
    bool m_sendCleanupToScene = false;
    std::vector<Retained<SGScene>> m_scenesStack;
    sg_timeval m_lastUpdate = {0, 0};
    bool m_isNextDeltaTimeZero = false;
    SGDirectorProjection m_projection = kSGDirectorProjectionDefault;
    SGSize m_winSizeInPoints;
    float m_contentScaleFactor = 1.0f;
    char m_statsText[32] = {};
    Retained<SGNode> m_notificationNode;
    SGDirectorDelegate* m_projectionDelegate = nullptr;
    DirectorClock* m_clock = nullptr;
    std::function<void(const char*)> m_shutdownObserver;
};

} // namespace engine2d
