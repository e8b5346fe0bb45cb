#pragma once

#include "core/base/SGObject.h"
#include "sound/platform/SNAudioInterruptProtocol.h"

#include <string>

namespace sound::platform
{

class SNAudioManager;
class SNBufferManager;
class SNSoundEngine;
class SNSoundSource;

// Background music and sound effects by file path: music goes to the audio manager's
// background channel, effects to the sound engine's group 0 through a buffer manager that
// loads each file once. Sound ids are mixer source names, or kSoundRefused / kSoundNoSource.
// Created once by sharedEngine, destroyed by end. Main thread.
class SimpleAudioEngine : public engine2d::SGObject, public SNAudioInterruptProtocol
{
public:
    // Creates the engine (and the audio manager) on first call.
    static SimpleAudioEngine* sharedEngine();
    // The shared engine when there is one; never creates it.
    static SimpleAudioEngine* existingEngine();
    // Ends the engine and the audio manager.
    static void end();

    ~SimpleAudioEngine() override;

    void preloadBackgroundMusic(const std::string& filePath);
    // Loops.
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool willPlayBackgroundMusic() const;

    unsigned int playEffect(const std::string& filePath, bool loop);
    unsigned int playEffect(const std::string& filePath, bool loop, float pitch, float pan,
                            float gain);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);
    // A source of group 0 reserved for the file (autoreleased), or null.
    SNSoundSource* soundSourceForFile(const std::string& filePath);

    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

    bool isMute() const override;
    void setMute(bool mute) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;

private:
    SimpleAudioEngine();

    SNAudioManager* m_audioManager;
    SNSoundEngine* m_soundEngine;
    SNBufferManager* m_bufferManager;
    bool m_mute = false;
    bool m_enabled = true;
};

} // namespace sound::platform
