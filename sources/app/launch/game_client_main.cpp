// game_client: the game program. Runs "scripts/main.lua" from the bundle folder in a window,
// or headless.
//
//   game_client [--bundle DIR] [--writable DIR] [--headless | --window] [--size WxH]
//               [--frames N [--screenshot FILE]]

#include "app/launch/AppDelegate.h"
#include "core/platform/linux/desktop_options.h"
#include "core/platform/linux/run_application.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    engine2d::DesktopOptions options;
    options.surface.title = "game client";
    std::string error;
    if (!engine2d::parseDesktopOptions(argc, argv, options, error))
    {
        std::fprintf(stderr, "game_client: %s\n", error.c_str());
        std::fprintf(stderr, "usage: game_client [--bundle DIR] [--writable DIR] "
                             "[--headless | --window] [--size WxH] "
                             "[--frames N [--screenshot FILE]]\n");
        return 2;
    }
    if (options.bundleFolder.empty())
    {
        options.bundleFolder = GAME_CLIENT_DEFAULT_BUNDLE;
    }
    if (options.bundleFolder.back() != '/')
    {
        options.bundleFolder += '/';
    }
    if (!options.writableFolder.empty())
    {
        if (options.writableFolder.back() != '/')
        {
            options.writableFolder += '/';
        }
        // The default folder is made by the file utilities; one given here may be new too.
        std::error_code ignored;
        std::filesystem::create_directories(options.writableFolder, ignored);
    }
    AppDelegate application;
    return engine2d::runApplication(application, options);
}
