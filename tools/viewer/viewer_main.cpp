// viewer: opens the engine's window (or an off-screen surface) and shows a colour layer.
//
//   viewer [--headless] [--window] [--size WxH] [--frames N --screenshot FILE]

#include "ViewerApplication.h"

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
    ViewerApplication application;
    return engine2d::runApplication(application, options);
}
