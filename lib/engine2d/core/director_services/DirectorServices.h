#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

namespace engine2d
{

class SGActionManager;
class SGEGLViewProtocol;
class SGKeypadDispatcher;
class SGScheduler;

// What the engine below the director needs of it: nodes and actions the scheduler and action
// manager a new node runs on and the window size in points; touches, views, the
// configuration and the platform layer the rest. The director installs itself at start-up;
// test fixtures install their own. Nodes built while none is installed run on nothing: their
// actions and callbacks are refused with a log line. Main thread only.
class DirectorServices
{
public:
    virtual ~DirectorServices() = default;

    virtual SGScheduler* getScheduler() = 0;
    virtual SGActionManager* getActionManager() = 0;
    virtual SGSize getWinSize() = 0;

    // The others do what a missing director would: nothing, or the point unchanged.
    // From the view's points (origin top left) to GL's (origin bottom left).
    virtual SGPoint convertToGL(const SGPoint& point);
    // The view's frame or design resolution changed.
    virtual void onViewResolutionChanged(SGEGLViewProtocol* view);
    // The configuration was loaded: its engine settings apply now.
    virtual void applyConfigurationDefaults();
    // Runs one frame of the main loop.
    virtual void frameTick();
    virtual void pause();
    virtual void resume();
    // Shuts down at the next frame tick.
    virtual void end();
    // Null when there is none.
    virtual SGKeypadDispatcher* getKeypadDispatcher();

    // The installed services, or null.
    static DirectorServices* current();

    // Not owned; null uninstalls.
    static void install(DirectorServices* services);
};

} // namespace engine2d
