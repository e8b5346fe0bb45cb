/*
 * Plays music and effects by file path, handing the work to the audio manager, the sound engine
 * and a buffer manager. Music calls go straight to the audio manager, while an effect's path is
 * first turned into a buffer id by the buffer manager and then played by the sound engine in group
 * 0. The id that playEffect returns is the one stopEffect, pauseEffect and resumeEffect take. One
 * shared instance is made on demand; end drops it, and a later sharedEngine call makes a new one.
 */
#include "sound/platform/SimpleAudioEngine.h"

#include "sound/platform/SNAudioManager.h"
#include "sound/platform/SNBufferManager.h"
#include "sound/platform/SNSoundEngine.h"
#include "sound/platform/sound_notifications.h"

#include <mutex>

namespace sound::platform
{

namespace
{

// Guards s_instance alone; playing, pausing and the other calls on the engine take no lock.
std::mutex s_lock;
SimpleAudioEngine* s_instance = nullptr;

constexpr int kEffectsGroup = 0;

} // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_instance == nullptr)
    {
        // The constructor runs with s_lock held, and std::mutex is not recursive, so nothing
        // reached from it may call sharedEngine or existingEngine.
        s_instance = new SimpleAudioEngine();
    }
    return s_instance;
}

SimpleAudioEngine* SimpleAudioEngine::existingEngine()
{
    std::lock_guard<std::mutex> lock(s_lock);
    return s_instance;
}

void SimpleAudioEngine::end()
{
    SimpleAudioEngine* instance = nullptr;
    {
        // The pointer is taken and cleared under the lock but released outside it, so teardown
        // code that asks for existingEngine gets null instead of a deadlock.
        std::lock_guard<std::mutex> lock(s_lock);
        instance = s_instance;
        s_instance = nullptr;
    }
    // The buffer manager and the references go before the manager that owns the engine.
    if (instance != nullptr)
    {
        instance->release();
    }
    // Runs even when there was no engine, so an audio manager created on its own is ended too.
    SNAudioManager::end();
}

// The initialisers rely on the order in which the class declares the members: the sound engine
// comes from the audio manager, and the buffer manager is built on the sound engine.
SimpleAudioEngine::SimpleAudioEngine()
    : m_audioManager(SNAudioManager::sharedManager()),
      m_soundEngine(m_audioManager->getSoundEngine()),
      m_bufferManager(new SNBufferManager(m_soundEngine))
{
}

SimpleAudioEngine::~SimpleAudioEngine()
{
    // Only the buffer manager was made here with new, so it alone is released; the other two
    // pointers are borrowed.
    m_bufferManager->release();
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath)
{
    m_audioManager->preloadBackgroundMusic(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath)
{
    m_audioManager->playBackgroundMusic(filePath, true);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop)
{
    m_audioManager->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic()
{
    m_audioManager->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    m_audioManager->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    m_audioManager->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    m_audioManager->rewindBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const
{
    return m_audioManager->isBackgroundMusicPlaying();
}

bool SimpleAudioEngine::willPlayBackgroundMusic() const
{
    return m_audioManager->isWillPlayBackgroundMusic();
}

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop)
{
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch,
                                           float pan, float gain)
{
    // A file not loaded yet is loaded by this call, so a first play can cost a load; preloadEffect
    // makes the same call ahead of time and drops the id.
    const int soundId = m_bufferManager->bufferForFile(filePath, true);
    if (soundId == -1)
    {
        return kSoundRefused;
    }
    return m_soundEngine->playSound(soundId, kEffectsGroup, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    m_soundEngine->stopSound(soundId);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    m_soundEngine->pauseSound(soundId);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    m_soundEngine->resumeSound(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    m_soundEngine->pauseAllSounds();
}

void SimpleAudioEngine::resumeAllEffects()
{
    m_soundEngine->resumeAllSounds();
}

void SimpleAudioEngine::stopAllEffects()
{
    m_soundEngine->stopAllSounds();
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath)
{
    m_bufferManager->bufferForFile(filePath, true);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath)
{
    m_bufferManager->releaseBufferForFile(filePath);
}

SNSoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath)
{
    // The same lookup as in playEffect, but a failed load gives null here, since the caller
    // expects an object and not an id.
    const int soundId = m_bufferManager->bufferForFile(filePath, true);
    if (soundId == -1)
    {
        return nullptr;
    }
    return m_soundEngine->soundSourceForSound(soundId, kEffectsGroup);
}

float SimpleAudioEngine::getBackgroundMusicVolume() const
{
    return m_audioManager->getBackgroundMusic()->getVolume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    m_audioManager->getBackgroundMusic()->setVolume(volume);
}

float SimpleAudioEngine::getEffectsVolume() const
{
    return m_soundEngine->getMasterGain();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    m_soundEngine->setMasterGain(volume);
}

bool SimpleAudioEngine::isMute() const
{
    return m_mute;
}

void SimpleAudioEngine::setMute(bool mute)
{
    if (mute != m_mute)
    {
        // Only a change from this object's own flag is passed on, so setMute(false) on a new
        // engine does nothing. setEnabled works the same way, starting from true.
        m_mute = mute;
        m_audioManager->setMute(mute);
    }
}

bool SimpleAudioEngine::isEnabled() const
{
    return m_enabled;
}

void SimpleAudioEngine::setEnabled(bool enabled)
{
    if (enabled != m_enabled)
    {
        m_enabled = enabled;
        m_audioManager->setEnabled(enabled);
    }
}

} // namespace sound::platform
