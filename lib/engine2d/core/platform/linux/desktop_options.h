#pragma once

#include "core/platform/linux/GLSurface.h"

#include <string>

namespace engine2d
{

// What the desktop command line chose: the surface, how many frames to run, where to write a
// screenshot, and the bundle and writable folders.
struct DesktopOptions
{
    GLSurfaceOptions surface;
    // 0 runs until the director ends or the window closes.
    int frameLimit = 0;
    // Written from the last frame when set; needs a frame limit.
    std::string screenshotPath;
    std::string bundleFolder;
    std::string writableFolder;
    // --help: the program prints its usage and runs nothing.
    bool isHelpWanted = false;
    // --wall-clock: a headless run steps each frame by the time measured since the one before,
    // as a window does, instead of the fixed kHeadlessFrameStep that makes runs repeat.
    bool isWallClockAsked = false;
};

// What each frame of a headless run stands for unless --wall-clock is given: 1/60 s.
constexpr double kHeadlessFrameStep = 1.0 / 60.0;

// Most frames --frames accepts (a day at 60 frames per second).
constexpr int kMaxFrameLimit = 60 * 60 * 60 * 24;

// Reads "WIDTHxHEIGHT" with sides from 1 to GLSurface::kMaxSide. False leaves the outputs
// untouched.
bool parseWindowSize(const char* text, int& width, int& height);

// Reads the flags --help (or -h), --headless, --window, --wall-clock, --frames N,
// --screenshot FILE, --size WxH, --bundle DIR and --writable DIR; a value may also follow as
// "--flag=value".
// False, with a message in error that gives the accepted range, for an unknown flag, a
// missing, empty or bad value, a value on a flag that takes none, both --headless and
// --window, or --screenshot without --frames.
bool parseDesktopOptions(int argc, const char* const argv[], DesktopOptions& options,
                         std::string& error);

} // namespace engine2d
