#pragma once

#include "sound/TypeInfo.h"

namespace sound
{

// The one sound interface of the engine and the scripts: music and effects by file name,
// resolved through the file utilities, with volumes clamped to 0..1. Every call goes to the
// platform layer's simple audio engine, created on demand. Sound ids are mixer source names;
// 0xFEEDBAB and 0xFEEDFAC mean nothing plays. Main thread.
class SimpleAudioEngine : public TypeInfo
{
public:
    // The instance, created on first call.
    static SimpleAudioEngine* sharedEngine();
    // Deletes the instance and ends the platform layer (music, effects, the audio manager).
    static void end();

    uint32_t getClassTypeInfo() const override;

    void preloadBackgroundMusic(const char* filePath);
    void playBackgroundMusic(const char* filePath, bool loop = false);
    // The flag is accepted for scripts' sake; the music stays loaded either way.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    unsigned int playEffect(const char* filePath, bool loop = false);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const char* filePath);
    void unloadEffect(const char* filePath);

private:
    SimpleAudioEngine() = default;
    virtual ~SimpleAudioEngine() = default;
};

} // namespace sound
