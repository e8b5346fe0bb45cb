#pragma once

#include "app/ProjectConfig.h"
#include "launch/script_modules.h"
#include "core/platform/SGApplication.h"

#include <vector>

// The game's application. Making it gives the file utilities the pak reader and installs the
// render caches and the engine's labels (taken away again with it). Its launch hook sets the
// director up on the shared GL view, adds the resource search paths, makes the Lua engine with
// the program's script modules the script engine and runs "scripts/main.lua", after which the
// scripts drive the program. One exists per process. Main thread only.
class AppDelegate : public engine2d::SGApplication
{
public:
    // The Lua engine opens the given script modules (tests swap in their own).
    explicit AppDelegate(
        std::vector<engine2d::ScriptModule> scriptModules = app::gameClientScriptModules());
    // Ends the sound first, then closes the configuration pak sources and ends the script
    // engine.
    ~AppDelegate() override;

    // False, before any script runs, when there is no GL view or the Lua engine cannot be
    // made (a required script module does not open); false after the first script when it could not seed the
    // writable game pak (app::getSeedingFailure). Other errors in the first script do not fail
    // the launch.
    bool onLaunch() override;
    // Stops the animation, pauses the director, the music and the effects, then posts
    // "APP_ENTER_BACKGROUND_EVENT".
    void onEnterBackground() override;
    // Reactivates the audio session, restarts the animation, resumes the director, the music
    // and the effects, then posts "APP_ENTER_FOREGROUND_EVENT".
    void onEnterForeground() override;

    const ProjectConfig& getProjectConfig() const;

private:
    static void stopFrameDriver();

    std::vector<engine2d::ScriptModule> m_scriptModules;
    ProjectConfig m_projectConfig;
};
