// viewer: opens the engine's window (or an off-screen surface) and shows a colour layer.
//
//   viewer [--headless] [--window] [--size WxH] [--frames N --screenshot FILE]

#include "ViewerApplication.h"

#include "core/label_nodes/engine_labels.h"
#include "core/label_nodes/render_caches.h"
#include "core/platform/linux/desktop_options.h"
#include "core/platform/linux/run_application.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    engine2d::DesktopOptions options;
    options.surface.title = "engine2d viewer";
    std::string error;
    if (!engine2d::parseDesktopOptions(argc, argv, options, error))
    {
        std::fprintf(stderr, "viewer: %s\n", error.c_str());
        std::fprintf(stderr, "usage: viewer [--headless] [--window] [--size WxH] "
                             "[--frames N [--screenshot FILE]]\n");
        return 2;
    }
    if (options.isHelpWanted)
    {
        std::printf("usage: viewer [--headless] [--window] [--size WxH] "
                    "[--frames N [--screenshot FILE]]\n");
        return 0;
    }
    // The director purges the render caches; the statistics display and the on-screen log
    // draw with labels.
    engine2d::installRenderCaches();
    engine2d::installEngineLabels();
    ViewerApplication application;
    const int status = engine2d::runApplication(application, options);
    engine2d::uninstallEngineLabels();
    engine2d::uninstallRenderCaches();
    return status;
}
