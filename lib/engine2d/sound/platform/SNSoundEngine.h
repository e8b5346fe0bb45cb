#pragma once

#include "core/base/SGObject.h"
#include "sound/platform/AudioDevice.h"
#include "sound/platform/SNAudioInterruptProtocol.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine2d
{
class SGArray;
}

namespace sound::platform
{

class SNAsynchBufferLoader;
class SNSoundSource;

// One buffer load for loadBuffersAsynchronously.
struct SNBufferLoadRequest
{
    int soundId = 0;
    std::string filePath;
};

// The sound-effect mixer: one output, a pool of at most 32 sources split into source groups,
// and a growable table of PCM buffers addressed by small ids. A play takes a free source of a
// group round-robin. When no output can be opened the engine is not functioning: plays are
// refused and loads fail. Main thread, except loads, which the asynchronous loader runs on
// its own thread under the buffer-load lock.
class SNSoundEngine : public engine2d::SGObject, public SNAudioInterruptProtocol
{
public:
    static constexpr int kMaxSources = 32;
    static constexpr int kInitialBufferTotal = 64;
    static constexpr int kBufferGrowthStep = 16;

    enum BufferState : int
    {
        kBufferEmpty = 0,
        kBufferLoaded = 1,
        kBufferFailed = 2,
    };

    // A new engine (reference count 1), functioning or not.
    static SNSoundEngine* create();

    // The mixing rate of engines created afterwards (Hz); 44100 until set.
    static void setMixerSampleRate(float rateHz);
    // The output engines created afterwards open; the machine's default when empty. Tests
    // give the loopback output.
    static void setAudioDeviceFactory(AudioDeviceFactory factory);

    ~SNSoundEngine() override;

    bool loadBuffer(int soundId, const std::string& filePath);
    // The caller keeps the bytes.
    bool loadBufferFromData(int soundId, const void* soundData, int format, int sizeBytes,
                            int rateHz);
    // Loads on a worker thread and returns at once; the progress runs from 0 to 1 and the
    // completion is posted on the main thread by the next update.
    void loadBuffersAsynchronously(const std::vector<SNBufferLoadRequest>& requests);
    bool unloadBuffer(int soundId);
    bool validateBufferId(int soundId);
    // -1 for an id that does not validate.
    float bufferDurationInSeconds(int soundId);
    int bufferSizeInBytes(int soundId);
    int bufferFrequencyInHertz(int soundId);

    // The source name used, or kSoundRefused / kSoundNoSource.
    unsigned int playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain,
                           bool loop);
    void stopSound(unsigned int sourceName);
    void pauseSound(unsigned int sourceName);
    void resumeSound(unsigned int sourceName);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();

    void stopSourceGroup(int sourceGroupId);
    // Replaces the groups; sizes past the sources that remain are cut down, with a log line.
    void defineSourceGroups(const int* sizes, int total);
    // Array of numbers; anything else counts as 0.
    void defineSourceGroups(engine2d::SGArray* sizes);
    void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
    // True blocks the group (and stops it), false lets it play again.
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    // The group's blocked flag.
    bool sourceGroupEnabled(int sourceGroupId);
    int getSourceGroupTotal() const;

    // A source of the group reserved for the caller with the buffer attached (autoreleased),
    // or null. The source leaves the group's rotation until the object is destroyed.
    SNSoundSource* soundSourceForSound(int soundId, int sourceGroupId);

    float getMasterGain();
    void setMasterGain(float gain);
    bool isMute() const override;
    void setMute(bool mute) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;

    int getLastErrorCode() const;
    bool isFunctioning() const;
    float getAsynchLoadProgress() const;
    void setAsynchLoadProgress(float progress);
    bool isGetGainWorks() const;
    int getSourceTotal() const;
    int getBufferTotal();
    AudioDevice* getAudioDevice() const;

    // Posts the completion of asynchronous loads that finished since the last call. Main
    // thread, once a frame (the audio manager's update calls it).
    void update(float seconds) override;

private:
    friend class SNSoundSource;
    friend class SNAsynchBufferLoader;

    struct BufferInfo
    {
        uint32_t alBuffer = 0;
        int bufferState = kBufferEmpty;
        int alFormat = 0;
        int byteCount = 0;
        int sampleRate = 0;
    };

    struct SourceInfo
    {
        bool usable = false;
        uint32_t alSource = 0;
        uint32_t attachedBuffer = 0;
    };

    struct SourceGroup
    {
        int nextStart = 0;
        int cursor = 0;
        int sourceCount = 0;
        bool blocked = false;
        bool nonInterruptible = false;
        // (source index * 2) + lock bit.
        std::vector<int> slots;
    };

    SNSoundEngine();
    void init();
    bool initOpenAL();
    void generateSources();
    void generateBuffers(int first, int last);
    bool resizeBuffers(int total);
    void testGetGain();
    void setUpSourceGroups(const int* sizes, int total);
    void redefineSourceGroups(const int* sizes, int total);
    void lockSource(int sourceIndex, bool lock);
    int getSourceIndexForSourceGroup(int sourceGroupId);
    bool soundSourceAttachToBuffer(SNSoundSource* source, int soundId);
    void soundSourcePreRelease(SNSoundSource* source);
    bool isValidBufferIdLocked(int soundId) const;
    bool isValidGroup(int sourceGroupId) const;
    // Loads a file whose path is already resolved; the loader's thread calls it.
    bool loadResolvedBuffer(int soundId, const std::string& fullPath);
    void finishAsynchronousLoad();
    void joinFinishedLoaders(bool all);

    std::unique_ptr<AudioDevice> m_device;
    std::vector<BufferInfo> m_buffers;
    SourceInfo m_sources[kMaxSources];
    std::vector<SourceGroup> m_sourceGroups;
    std::vector<SNSoundSource*> m_liveSoundSources;
    std::vector<std::unique_ptr<SNAsynchBufferLoader>> m_loaders;
    float m_preMuteGain = 1.0f;
    // Serialises every read and write of the buffer table against the asynchronous loader.
    mutable std::recursive_mutex m_bufferLoadMutex;
    bool m_mute = false;
    bool m_enabled = true;
    int m_lastErrorCode = 0;
    bool m_functioning = false;
    std::atomic<float> m_asynchLoadProgress{0.0f};
    std::atomic<int> m_finishedLoads{0};
    bool m_getGainWorks = false;
    int m_sourceTotal = 0;
};

} // namespace sound::platform
