/*
 * Passes sound calls on to the platform layer's engine, after turning file names into full paths
 * and limiting volumes. The backend is fetched anew for each call instead of being stored, so this
 * object holds no pointer that end() could leave stale. The object has no audio state of its own:
 * volumes and playing state are read back from the backend.
 */
#include "sound/SimpleAudioEngine.h"

#include "core/base/TypeInfo.h"
#include "core/file_utils/SGFileUtils.h"
#include "sound/platform/SimpleAudioEngine.h"

#include <algorithm>
#include <string>

namespace sound
{

namespace
{

SimpleAudioEngine* s_instance = nullptr;

platform::SimpleAudioEngine* backend()
{
    return platform::SimpleAudioEngine::sharedEngine();
}

std::string fullPath(const char* filePath)
{
    // Building a std::string from a null pointer is undefined, so null becomes an empty path. The
    // backend still receives the call, with that empty path.
    if (filePath == nullptr)
    {
        return {};
    }
    return engine2d::SGFileUtils::sharedFileUtils()->fullPathForFilename(filePath);
}

float clampVolume(float volume)
{
    // For example, 1.5 becomes 1 and -0.2 becomes 0, while 0.4 is passed on as it is.
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    if (s_instance == nullptr)
    {
        s_instance = new SimpleAudioEngine();
    }
    return s_instance;
}

void SimpleAudioEngine::end()
{
    // Pointers obtained earlier from sharedEngine() dangle after this. Clearing s_instance lets
    // the next sharedEngine() call build a new object. Deleting null does nothing, so the platform
    // layer is ended even if no instance was made.
    delete s_instance;
    s_instance = nullptr;
    platform::SimpleAudioEngine::end();
}

uint32_t SimpleAudioEngine::getClassTypeInfo() const
{
    // Hashed on the first call and reused afterwards. The type is named outright, so a derived
    // class would report this same id unless it overrides the method.
    static const uint32_t id = engine2d::hashTypeInfoName(typeid(SimpleAudioEngine));
    return id;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath)
{
    backend()->preloadBackgroundMusic(fullPath(filePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop)
{
    backend()->playBackgroundMusic(fullPath(filePath), loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool)
{
    backend()->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    backend()->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    backend()->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    backend()->rewindBackgroundMusic();
}

bool SimpleAudioEngine::willPlayBackgroundMusic()
{
    return backend()->willPlayBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    return backend()->isBackgroundMusicPlaying();
}

float SimpleAudioEngine::getBackgroundMusicVolume()
{
    return backend()->getBackgroundMusicVolume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    backend()->setBackgroundMusicVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume()
{
    return backend()->getEffectsVolume();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    backend()->setEffectsVolume(clampVolume(volume));
}

unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop)
{
    return backend()->playEffect(fullPath(filePath), loop);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    backend()->stopEffect(soundId);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    backend()->pauseEffect(soundId);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    backend()->resumeEffect(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    backend()->pauseAllEffects();
}

void SimpleAudioEngine::resumeAllEffects()
{
    backend()->resumeAllEffects();
}

void SimpleAudioEngine::stopAllEffects()
{
    backend()->stopAllEffects();
}

void SimpleAudioEngine::preloadEffect(const char* filePath)
{
    backend()->preloadEffect(fullPath(filePath));
}

void SimpleAudioEngine::unloadEffect(const char* filePath)
{
    backend()->unloadEffect(fullPath(filePath));
}

} // namespace sound
