/*
 * Forwards the scheduler's elapsed seconds unchanged to the audio manager, which is looked up
 * afresh on every update.
 */
#include "sound/AudioFramePump.h"

#include "sound/platform/SNAudioManager.h"

namespace sound
{

void AudioFramePump::update(float seconds)
{
    if (platform::SNAudioManager* manager = platform::SNAudioManager::existingManager())
    {
        manager->update(seconds);
    }
}

} // namespace sound
