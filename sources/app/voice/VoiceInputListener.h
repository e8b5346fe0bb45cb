#pragma once

#include <string>

namespace app
{

// Where the voice input hands its outcomes, so the voice library knows nothing of the script
// handlers behind them: the script module installs one. Without one installed, outcomes are
// dropped. Main thread only.
class VoiceInputListener
{
public:
    virtual ~VoiceInputListener() = default;

    // The engine's initialisation ended: whether it is ready.
    virtual void onVoiceInit(bool isReady) = 0;
    // The recognised text, or the error, as the engine's JSON.
    virtual void onVoiceResponse(const std::string& json) = 0;
    virtual void onVoiceError(const std::string& json) = 0;

    // The installed listener, or null.
    static VoiceInputListener* current();

    // Not owned; null uninstalls.
    static void install(VoiceInputListener* listener);
};

} // namespace app
