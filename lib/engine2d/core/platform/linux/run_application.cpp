#include "core/platform/linux/run_application.h"

#include "core/director/DirectorClock.h"
#include "core/director/SGDirector.h"
#include "core/director_services/DirectorServices.h"
#include "core/log/SGLog.h"
#include "core/platform/SGApplication.h"
#include "core/platform/linux/SGDirectorCaller.h"
#include "core/platform/linux/SGEGLView.h"
#include "core/platform/linux/SGFileUtilsLinux.h"
#include "core/platform/linux/desktop_options.h"
#include "core/platform/linux/heap_settings.h"

#include <cstdlib>
#include <cstring>

namespace engine2d
{

namespace
{
// Whether the frame driver still runs: the director's shutdown destroys it.
bool isDriverRunning()
{
    SGDirectorCaller* caller = SGDirectorCaller::currentDirectorCaller();
    return caller != nullptr && caller->getPacer().isRunning();
}

// ENGINE2D_UNPACED=1 runs frames back to back without waiting for the display, so that frame
// rates above its refresh rate can be measured from outside.
bool isUnpacedRunAsked()
{
    const char* value = std::getenv("ENGINE2D_UNPACED");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// The folders the command line named; the file utilities' defaults stay otherwise.
void applyFolders(const DesktopOptions& options)
{
    if (!options.bundleFolder.empty())
    {
        if (auto* files = dynamic_cast<SGFileUtilsLinux*>(SGFileUtils::sharedFileUtils()))
        {
            files->setBundlePath(options.bundleFolder.c_str());
        }
    }
    if (!options.writableFolder.empty())
    {
        SGFileUtils::sharedFileUtils()->setWritablePath(options.writableFolder.c_str());
    }
}

// The director shuts down at its next tick; without one the frame driver just stops.
void endDirector()
{
    if (DirectorServices* director = DirectorServices::current())
    {
        director->end();
        return;
    }
    SGDirectorCaller::destroy();
}

// A headless run is the repeatable check of a game: unless the command line asks for the wall
// clock, the director reads the stepped clock, which the loop moves by the same step after
// each frame, however long the machine took. Whether it was installed.
bool installSteppedClock(const DesktopOptions& options, SteppedDirectorClock& clock)
{
    const SGEGLView* view = SGEGLView::sharedOpenGLView();
    SGDirector* director = SGDirector::currentDirector();
    if (options.isWallClockAsked || view == nullptr || view->hasWindow() || director == nullptr)
    {
        return false;
    }
    director->setClock(&clock);
    SGLogInfo("application: each frame steps %.6f s (--wall-clock steps by the clock)",
              kHeadlessFrameStep);
    return true;
}

// Shuts down whatever the loop left running, so the view and the driver go in order.
void tearDown()
{
    if (DirectorServices* director = DirectorServices::current())
    {
        director->end();
        director->frameTick();
    }
    // A view the launch hook never attached is still ours.
    delete SGEGLView::sharedOpenGLView();
    SGDirectorCaller::destroy();
}
} // namespace

int runApplication(SGApplication& application, const DesktopOptions& options, FrameClock* clock)
{
    keepHeapForFrameLoop();
    const bool isUnpaced = isUnpacedRunAsked();
    GLSurfaceOptions surface = options.surface;
    if (isUnpaced)
    {
        surface.wantsVsync = false;
        SGLogInfo("application: frames run unpaced (ENGINE2D_UNPACED=1)");
    }
    SGEGLView* view = SGEGLView::create(surface);
    if (view == nullptr)
    {
        return 1;
    }
    applyFolders(options);
    SGDirectorCaller::setClock(clock);
    SGDirectorCaller* caller = SGDirectorCaller::sharedDirectorCaller();
    caller->getPacer().setUnpaced(isUnpaced);
    FrameClock& frameClock = caller->getClock();
    application.launch();
    if (!isDriverRunning())
    {
        SGLogError("application: the launch hook did not start the frame loop");
        tearDown();
        return 1;
    }

    SteppedDirectorClock steppedClock;
    const bool isStepped = installSteppedClock(options, steppedClock);

    int framesRun = 0;
    bool hasScreenshotFailed = false;
    // After the last frame the director still needs one tick to shut down; that tick draws
    // nothing and is not counted.
    bool isFrameLimitReached = false;
    while (isDriverRunning())
    {
        const std::int64_t due =
            SGDirectorCaller::currentDirectorCaller()->getPacer().getNextFrameTime();
        SGEGLView* current = SGEGLView::sharedOpenGLView();
        const bool isQuitRequested = current != nullptr && !current->waitEvents(due, frameClock);
        if (current == nullptr)
        {
            frameClock.sleepUntil(due);
        }
        if (isQuitRequested)
        {
            endDirector();
        }
        const bool isLastFrame = options.frameLimit > 0 && framesRun + 1 == options.frameLimit;
        if (isLastFrame && !options.screenshotPath.empty() && current != nullptr)
        {
            current->requestScreenshot(options.screenshotPath);
        }
        if (!isDriverRunning() ||
            !SGDirectorCaller::currentDirectorCaller()->getPacer().runDueFrame() ||
            isFrameLimitReached)
        {
            continue;
        }
        ++framesRun;
        if (isStepped)
        {
            steppedClock.advance(kHeadlessFrameStep);
        }
        if (isLastFrame)
        {
            SGEGLView* shown = SGEGLView::sharedOpenGLView();
            if (!options.screenshotPath.empty() &&
                (shown == nullptr || shown->getScreenshotResult() != 1))
            {
                SGLogError("application: no screenshot was taken from frame %d", framesRun);
                hasScreenshotFailed = true;
            }
            isFrameLimitReached = true;
            endDirector();
        }
    }
    tearDown();
    if (SGDirector* director = SGDirector::currentDirector(); isStepped && director != nullptr)
    {
        director->setClock(nullptr);
    }
    SGLogInfo("application: %d frame ticks run", framesRun);
    return hasScreenshotFailed ? 1 : 0;
}

} // namespace engine2d
