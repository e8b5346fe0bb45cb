/*
 * Passes music and effect calls to the one shared audio engine and remembers a file and a loop
 * flag for the play calls without arguments. A scene entry, JSON or CSB, is first read into an
 * Entry and then handled by applyEntry, which names the component and starts music or preloads an
 * effect. Music and effects share the remembered file and flag, so the latest preload decides what
 * both argument-free play calls use.
 */
#include "extension/scene/components/SGComAudio.h"

#include "core/file_utils/SGFileUtils.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/scene/components/create_initialized.h"
#include "sound/SimpleAudioEngine.h"

#include <cstdlib>

namespace engine2d::extension
{

namespace
{

// Positions of the members of a CSB audio entry, and of the children of its file data.
constexpr unsigned int kCsbClassName = 1;
constexpr unsigned int kCsbName = 2;
constexpr unsigned int kCsbFileData = 4;
constexpr unsigned int kCsbLoop = 5;
constexpr unsigned int kCsbFilePath = 0;
constexpr unsigned int kCsbResourceType = 2;

sound::SimpleAudioEngine* engine()
{
    return sound::SimpleAudioEngine::sharedEngine();
}

// Built on first use and then shared by the readers below.
const JsonHelper& json()
{
    static const JsonHelper helper;
    return helper;
}

} // namespace

SGComAudio::SGComAudio()
{
    setName("SGComAudio");
}

SGComAudio* SGComAudio::create()
{
    return createInitialized<SGComAudio>();
}

bool SGComAudio::init()
{
    return true;
}

void SGComAudio::onEnter()
{
}

// The engine is shared, so this silences music and effects started by other components too.
// Passing true also releases the music's data.
void SGComAudio::onExit()
{
    stopBackgroundMusic(true);
    stopAllEffects();
}

// A JSON entry wins when both kinds are present. The flag passed on lets CSB entries that name
// nothing to play succeed, while the same kind of JSON entry fails.
bool SGComAudio::loadFromSceneData(SceneComponentData* data)
{
    if (data == nullptr)
    {
        return false;
    }
    if (data->jsonEntry != nullptr)
    {
        return applyEntry(readJsonEntry(*data->jsonEntry), false);
    }
    if (data->csbEntry != nullptr && data->csbDocument != nullptr)
    {
        return applyEntry(readCsbEntry(*data->csbEntry, *data->csbDocument), true);
    }
    return false;
}

SGComAudio::Entry SGComAudio::readJsonEntry(const rapidjson::Value& value)
{
    Entry entry;
    const char* className = json().getStringValue(value, "classname");
    const rapidjson::Value& fileData = json().getSubDict(value, "fileData");
    const char* path = json().getStringValue(fileData, "path");
    // The fallback of -1 refuses file data without a resource type; with 0 as the fallback it
    // would pass as a plain file.
    if (className == nullptr || !fileData.IsObject() || path == nullptr ||
        json().getIntValue(fileData, "resourceType", -1) != 0)
    {
        return entry;
    }
    entry.ok = true;
    entry.className = className;
    if (const char* name = json().getStringValue(value, "name"))
    {
        entry.name = name;
    }
    entry.path = path;
    entry.loop = json().getIntValue(value, "loop", 0) != 0;
    return entry;
}

SGComAudio::Entry SGComAudio::readCsbEntry(const CSBNode& value, const CSBLoader& document)
{
    Entry entry;
    const CSBChildren members(document, value);
    // File data at position 4 needs at least five members. The loop member at position 5 is
    // optional: an entry of exactly five members is accepted and does not loop.
    if (members.size() <= kCsbFileData)
    {
        return entry;
    }
    const CSBChildren fileData(document, members[kCsbFileData]);
    // The type is stored as text, and atoi gives 0 for text that is not a number, so an empty type
    // is accepted like "0" while "1" is refused.
    if (fileData.size() <= kCsbResourceType ||
        std::atoi(fileData[kCsbResourceType].getValue(document)) != 0)
    {
        return entry;
    }
    entry.ok = true;
    entry.className = members[kCsbClassName].getValue(document);
    entry.name = members[kCsbName].getValue(document);
    entry.path = fileData[kCsbFilePath].getValue(document);
    entry.loop = members.size() > kCsbLoop && std::atoi(members[kCsbLoop].getValue(document)) != 0;
    return entry;
}

// An entry that was read but has no path or an unknown class is idle, and the flag decides its
// result. The name is set before those checks, so even a refused idle entry renames the component.
bool SGComAudio::applyEntry(const Entry& entry, bool acceptsIdleEntries)
{
    if (!entry.ok)
    {
        return false;
    }
    setName(entry.name.empty() ? entry.className : entry.name);
    if (entry.path.empty())
    {
        return acceptsIdleEntries;
    }
    const std::string fullPath = SGFileUtils::sharedFileUtils()->fullPathForFilename(entry.path);
    if (entry.className == "SGBackgroundAudio")
    {
        // The music starts while the scene is read, before the node is on the stage.
        preloadBackgroundMusic(fullPath.c_str());
        // Must follow the preload, which clears the flag; set earlier, looping music would play
        // once. The preload also stored the full path in m_file, which the next call plays.
        m_loop = entry.loop;
        playBackgroundMusic(m_file.c_str(), m_loop);
        return true;
    }
    if (entry.className == "SGComAudio")
    {
        preloadEffect(fullPath.c_str());
        return true;
    }
    return acceptsIdleEntries;
}

// Ends the engine for the whole program, not just for this component.
void SGComAudio::end()
{
    sound::SimpleAudioEngine::end();
}

// Remembers the path for playBackgroundMusic() and turns looping off, so call setLoop after this,
// not before.
void SGComAudio::preloadBackgroundMusic(const char* filePath)
{
    engine()->preloadBackgroundMusic(filePath);
    setFile(filePath);
    m_loop = false;
}

// Plays the given path without remembering it; the file and loop flag of the component stay as
// they were.
void SGComAudio::playBackgroundMusic(const char* filePath, bool loop)
{
    engine()->playBackgroundMusic(filePath, loop);
}

void SGComAudio::playBackgroundMusic(const char* filePath)
{
    engine()->playBackgroundMusic(filePath, false);
}

void SGComAudio::playBackgroundMusic()
{
    engine()->playBackgroundMusic(m_file.c_str(), m_loop);
}

void SGComAudio::stopBackgroundMusic(bool releaseData)
{
    engine()->stopBackgroundMusic(releaseData);
}

void SGComAudio::stopBackgroundMusic()
{
    engine()->stopBackgroundMusic(false);
}

void SGComAudio::pauseBackgroundMusic()
{
    engine()->pauseBackgroundMusic();
}

void SGComAudio::resumeBackgroundMusic()
{
    engine()->resumeBackgroundMusic();
}

void SGComAudio::rewindBackgroundMusic()
{
    engine()->rewindBackgroundMusic();
}

bool SGComAudio::willPlayBackgroundMusic()
{
    return engine()->willPlayBackgroundMusic();
}

bool SGComAudio::isBackgroundMusicPlaying()
{
    return engine()->isBackgroundMusicPlaying();
}

float SGComAudio::getBackgroundMusicVolume()
{
    return engine()->getBackgroundMusicVolume();
}

void SGComAudio::setBackgroundMusicVolume(float volume)
{
    engine()->setBackgroundMusicVolume(volume);
}

float SGComAudio::getEffectsVolume()
{
    return engine()->getEffectsVolume();
}

void SGComAudio::setEffectsVolume(float volume)
{
    engine()->setEffectsVolume(volume);
}

// The returned id is what pauseEffect, resumeEffect and stopEffect take to address this one sound.
unsigned int SGComAudio::playEffect(const char* filePath, bool loop)
{
    return engine()->playEffect(filePath, loop);
}

unsigned int SGComAudio::playEffect(const char* filePath)
{
    return engine()->playEffect(filePath, false);
}

// Uses the same remembered file as the music, so preloading music after an effect changes what
// this plays.
unsigned int SGComAudio::playEffect()
{
    return engine()->playEffect(m_file.c_str(), m_loop);
}

void SGComAudio::pauseEffect(unsigned int soundId)
{
    engine()->pauseEffect(soundId);
}

void SGComAudio::resumeEffect(unsigned int soundId)
{
    engine()->resumeEffect(soundId);
}

void SGComAudio::stopEffect(unsigned int soundId)
{
    engine()->stopEffect(soundId);
}

void SGComAudio::pauseAllEffects()
{
    engine()->pauseAllEffects();
}

void SGComAudio::resumeAllEffects()
{
    engine()->resumeAllEffects();
}

void SGComAudio::stopAllEffects()
{
    engine()->stopAllEffects();
}

void SGComAudio::preloadEffect(const char* filePath)
{
    engine()->preloadEffect(filePath);
    setFile(filePath);
    m_loop = false;
}

// The remembered file stays, so playEffect() still asks for it afterwards.
void SGComAudio::unloadEffect(const char* filePath)
{
    engine()->unloadEffect(filePath);
}

void SGComAudio::setFile(const char* filePath)
{
    // A std::string must not be assigned from a null pointer, so null becomes empty text.
    m_file = filePath != nullptr ? filePath : "";
}

// The pointer holds only until the file is next set, directly or by a preload.
const char* SGComAudio::getFile() const
{
    return m_file.c_str();
}

void SGComAudio::setLoop(bool loop)
{
    m_loop = loop;
}

bool SGComAudio::isLoop() const
{
    return m_loop;
}

} // namespace engine2d::extension
