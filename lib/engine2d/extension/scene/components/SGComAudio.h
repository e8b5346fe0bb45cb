#pragma once

#include "core/node/SGComponent.h"
#include "extension/scene/components/SceneComponentData.h"

#include <string>

namespace engine2d::extension
{

// The sound component of Studio scenes: remembers one sound file and a loop flag, starts the
// background music or preloads an effect when it reads its scene entry, and forwards the music
// and effect operations to the one shared audio engine, so every audio component (and the
// scripts) share one music channel and one set of effects. Leaving its node stops them all.
class SGComAudio : public SGComponent
{
public:
    SGComAudio();

    // Autoreleased; named "SGComAudio".
    static SGComAudio* create();

    bool init() override;
    void onEnter() override;
    // Stops the music (releasing its data) and every effect of the shared engine.
    void onExit() override;
    // Accepts an "SGBackgroundAudio" entry (the music starts at once) or an "SGComAudio"
    // entry (the effect is preloaded) naming a file of resource type 0. False for a null
    // record and for a JSON or CSB entry that lacks a required datum; an empty path or another
    // class name is refused from JSON and accepted, with nothing loaded, from CSB.
    bool loadFromSceneData(SceneComponentData* data) override;

    // Ends the shared audio engine; the next call makes a new one.
    void end();
    // Also makes the file the component's own, not looping.
    void preloadBackgroundMusic(const char* filePath);
    void playBackgroundMusic(const char* filePath, bool loop);
    void playBackgroundMusic(const char* filePath);
    // The component's own file and loop flag.
    void playBackgroundMusic();
    void stopBackgroundMusic(bool releaseData);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);
    unsigned int playEffect(const char* filePath, bool loop);
    unsigned int playEffect(const char* filePath);
    // The component's own file and loop flag.
    unsigned int playEffect();
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void stopEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Also makes the file the component's own, not looping.
    void preloadEffect(const char* filePath);
    void unloadEffect(const char* filePath);

    void setFile(const char* filePath);
    const char* getFile() const;
    void setLoop(bool loop);
    bool isLoop() const;

private:
    // The entry's data, read from JSON or CSB; ok is false when a required datum is missing.
    struct Entry
    {
        bool ok = false;
        std::string className;
        std::string name;
        std::string path;
        bool loop = false;
    };

    static Entry readJsonEntry(const rapidjson::Value& entry);
    static Entry readCsbEntry(const CSBNode& entry, const CSBLoader& document);
    bool applyEntry(const Entry& entry, bool acceptsIdleEntries);

    std::string m_file;
    bool m_loop = false;
};

} // namespace engine2d::extension
