// game_client: the game program. Runs "scripts/main.lua" from the bundle folder in a window,
// or headless. `game_client --help` lists the flags, their defaults and the exit statuses.

#include "launch/AppDelegate.h"
#include "launch/launch_folders.h"
#include "app/pak_helpers.h"
#include "core/platform/linux/desktop_options.h"
#include "core/platform/linux/run_application.h"
#include "scripting/lua/SGLuaStack.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// For a start or run that failed; a refused command line has its own status, so a calling script
// can tell the two apart.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Shared by the help text and the message for a refused command line.
constexpr const char* kUsage =
    "usage: game_client [--bundle DIR] [--writable DIR] [--headless | --window] [--size WxH]\n"
    "                   [--wall-clock] [--frames N [--screenshot FILE]]\n";

void printHelp()
{
    // The bundle macro is joined to the format string itself, so it has to be a string literal,
    // and a percent sign in it would be read as a conversion.
    std::printf(
        "%s\n"
        "Runs the game from a bundle folder: its scripts/main.lua starts the game.\n"
        "Each flag also takes its value as --flag=value; relative paths are read from the\n"
        "current folder.\n"
        "\n"
        "  --bundle DIR       the bundle folder (default: the sample bundle, found from the\n"
        "                     program's own folder: " GAME_CLIENT_INSTALLED_BUNDLE " where\n"
        "                     it is installed, else the one its build folder makes)\n"
        "  --writable DIR     the folder for downloaded paks and saved data, made when missing\n"
        "                     (default: $XDG_DATA_HOME/game_client/, else\n"
        "                     ~/.local/share/game_client/); one program uses it at a time\n"
        "  --headless         draw off-screen, without a window (default when there is no\n"
        "                     display)\n"
        "  --window           draw in a window\n"
        "  --wall-clock       step a headless run's frames by the time measured between them,\n"
        "                     as a window does (default headless: each frame steps 1/60 s and\n"
        "                     the first one 0, so two runs show the same frame N)\n"
        "  --size WxH         the surface size, each side from 1 to 16384 (default 960x640)\n"
        "  --frames N         run N frames, from 1 to 5184000, then end (default: until the\n"
        "                     window closes or the game ends)\n"
        "  --screenshot FILE  write the last frame as PNG (needs --frames)\n"
        "  --help             print this help and end\n"
        "\n"
        "Exit status: 0 when the run ended normally; 1 when the program could not start\n"
        "(bundle, start-up script or writable folder unusable, folder in use, the writable\n"
        "game pak not seeded), no screenshot was written, or a script error happened during\n"
        "a headless run; 2 for a command line that is refused.\n"
        "Script print output and engine log lines go to standard output; error and warning\n"
        "lines go to standard error as well, by their level alone. Without a sound device one\n"
        "line says so and the game runs silently.\n",
        kUsage);
}

// Whether the run draws off-screen: asked for, or chosen for want of a display.
bool isHeadlessRun(const engine2d::DesktopOptions& options)
{
    // An explicit choice of surface wins over the environment.
    if (options.surface.kind != engine2d::GLSurfaceKind::kAuto)
    {
        return options.surface.kind == engine2d::GLSurfaceKind::kHeadless;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as missing. DISPLAY=":0" alone is enough for a
    // window; with both variables unset or empty the run is headless.
    return (x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0');
}

// Returns the failure status, so that a caller can report and leave main in one statement.
int refuse(const std::string& message)
{
    std::fprintf(stderr, "game_client: %s\n", message.c_str());
    return kExitFailed;
}

} // namespace

// Settles the command line, then the bundle folder, then the writable folder, and makes the
// application last, so a refusal on the way leaves before any engine setup.
int main(int argc, char** argv)
{
    engine2d::DesktopOptions options;
    options.surface.title = "game client";
    std::string error;
    if (!engine2d::parseDesktopOptions(argc, argv, options, error))
    {
        std::fprintf(stderr, "game_client: %s\n%s", error.c_str(), kUsage);
        return kExitUsage;
    }
    // Answered before any folder is looked for, so the help also works without a usable bundle.
    if (options.isHelpWanted)
    {
        printHelp();
        return 0;
    }
    // Without --bundle: the installed sample bundle, else the build folder's.
    if (options.bundleFolder.empty())
    {
        if (!app::findDefaultBundleFolder({GAME_CLIENT_INSTALLED_BUNDLE, GAME_CLIENT_BUILD_BUNDLE},
                                          options.bundleFolder, error))
        {
            return refuse(error);
        }
    }
    else
    {
        options.bundleFolder = app::absoluteFolderPath(options.bundleFolder);
    }
    // Checks the default folder as well as a given one.
    if (!app::checkBundleFolder(options.bundleFolder, error))
    {
        return refuse(error);
    }
    if (options.writableFolder.empty() &&
        !app::findDefaultWritableFolder(options.writableFolder, error))
    {
        return refuse(error);
    }
    // Made absolute before it is prepared and locked, so both steps and the run get the same path
    // whatever the current folder.
    options.writableFolder = app::absoluteFolderPath(options.writableFolder);
    if (!options.screenshotPath.empty())
    {
        options.screenshotPath = app::absoluteFilePath(options.screenshotPath);
    }
    // Declared before the application, so it is destroyed after it: the lock object lives through
    // the application's shutdown.
    app::WritableFolderLock lock;
    // The order matters: the folder may have to be made before it can be locked. If preparing
    // fails, the lock is not tried and the first error text stays.
    if (!app::prepareWritableFolder(options.writableFolder, error) ||
        !lock.acquire(options.writableFolder, error))
    {
        return refuse(error);
    }

    AppDelegate application;
    const int status = engine2d::runApplication(application, options);
    // Looked at before the run's status, because onLaunch returns false for this failure without
    // logging a reason itself.
    if (!app::getSeedingFailure().empty())
    {
        return refuse(app::getSeedingFailure());
    }
    // A headless run stands for a check of the game: a script error fails it. A windowed run
    // keeps going past script errors, as the game does.
    const int scriptErrors = engine2d::SGLuaStack::getScriptErrorCount();
    // A status other than 0 is passed on unchanged. After a normal end with 3 script errors, a
    // headless run returns 1 and a windowed one 0.
    if (status == 0 && scriptErrors > 0 && isHeadlessRun(options))
    {
        std::fprintf(stderr, "game_client: %d script error(s) during the run\n", scriptErrors);
        return kExitFailed;
    }
    return status;
}
