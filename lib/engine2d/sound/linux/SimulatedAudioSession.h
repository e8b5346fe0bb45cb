#pragma once

#include "sound/platform/AudioSession.h"

namespace sound::platform
{

// The audio session on a desktop, which has no such service: it records what it is told and
// accepts it, says no other audio plays and names one speaker route. Tests set the answers.
class SimulatedAudioSession : public AudioSession
{
public:
    bool setCategory(AudioSessionCategory category, int options) override;
    bool setActive(bool isActive) override;
    bool isOtherAudioPlaying() override;
    std::string getCurrentRoute() override;

    AudioSessionCategory category = AudioSessionCategory::kSoloAmbient;
    int categoryOptions = 0;
    bool isActive = false;
    int activationAttempts = 0;

    bool isOtherAudioPlayingAnswer = false;
    bool isActivationRefused = false;
    std::string route = "Speaker";
};

} // namespace sound::platform
