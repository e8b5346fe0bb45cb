#pragma once

#include "core/math/SGSize.h"

namespace engine2d
{

class SGActionManager;
class SGScheduler;

// What nodes and actions need of the director: the scheduler and action manager a new node
// runs on, and the window size in points. The director installs itself at start-up; test
// fixtures install their own. Nodes built while none is installed run on nothing: their
// actions and callbacks are refused with a log line. Main thread only.
class DirectorServices
{
public:
    virtual ~DirectorServices() = default;

    virtual SGScheduler* getScheduler() = 0;
    virtual SGActionManager* getActionManager() = 0;
    virtual SGSize getWinSize() = 0;

    // The installed services, or null.
    static DirectorServices* current();

    // Not owned; null uninstalls.
    static void install(DirectorServices* services);
};

} // namespace engine2d
