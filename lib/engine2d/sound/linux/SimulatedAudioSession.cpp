/*
 * Keeps the session's settings in plain public fields and answers queries from them, without
 * touching any system service.
 */
#include "sound/linux/SimulatedAudioSession.h"

namespace sound::platform
{

std::unique_ptr<AudioSession> createPlatformAudioSession()
{
    return std::make_unique<SimulatedAudioSession>();
}

bool SimulatedAudioSession::setCategory(AudioSessionCategory newCategory, int options)
{
    category = newCategory;
    categoryOptions = options;
    return true;
}

bool SimulatedAudioSession::setActive(bool active)
{
    // Only activation is counted and can be refused; deactivation succeeds regardless. A refused
    // attempt is still counted, but leaves isActive as it was.
    if (active)
    {
        ++activationAttempts;
        if (isActivationRefused)
        {
            return false;
        }
    }
    isActive = active;
    return true;
}

bool SimulatedAudioSession::isOtherAudioPlaying()
{
    return isOtherAudioPlayingAnswer;
}

std::string SimulatedAudioSession::getCurrentRoute()
{
    return route;
}

} // namespace sound::platform
