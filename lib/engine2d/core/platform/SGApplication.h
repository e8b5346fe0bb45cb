#pragma once

#include "core/platform/SGApplicationProtocol.h"

#include <string>

namespace engine2d
{

class SGMainLoopCaller;

// The application singleton the game's application object derives from: the most recently
// constructed instance is the shared one. launch runs the game's launch hook and starts the
// frame driver; the platform layer installs the driver before launching. Main thread only.
class SGApplication : public SGApplicationProtocol
{
public:
    SGApplication();
    ~SGApplication() override;

    // Null when no application exists.
    static SGApplication* sharedApplication();

    // onLaunch, then, when it returns true, the frame driver's startMainLoop. Returns 0.
    int launch();

    // Forwarded to the frame driver.
    void setAnimationInterval(double seconds) override;
    // From the locale of the environment (LC_ALL, LC_MESSAGES, LANG).
    int getCurrentLanguage() override;
    // kTargetIphone unless the platform layer chose kTargetIpad: the scripts were written for
    // those two.
    int getTargetPlatform() override;

    // Not owned; null when none is installed.
    static void setMainLoopCaller(SGMainLoopCaller* caller);
    static SGMainLoopCaller* getMainLoopCaller();
    static void setTargetPlatform(int platform);

    // The language code of a locale name such as "zh_TW.UTF-8", "de_DE" or "C".
    static int languageForLocale(const std::string& locale);
};

} // namespace engine2d
