#pragma once

#include "core/base/SGObject.h"
#include "sound/platform/AudioSession.h"
#include "sound/platform/SNAudioInterruptProtocol.h"
#include "sound/platform/SNLongAudioSource.h"

#include <functional>
#include <memory>

namespace sound::platform
{

class SNSoundEngine;

// Notifications of the application that the manager follows once asked to
// (setResignBehavior with autoHandle).
constexpr const char* kApplicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
constexpr const char* kApplicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";
constexpr const char* kApplicationWillTerminateNotification =
    "UIApplicationWillTerminateNotification";

// The process-wide owner of the audio stack: it picks the session category from an audio
// mode, owns the sound engine and two music channels (0 is the background music), and pauses,
// stops or resumes music when the application resigns or returns and when the session is
// interrupted. Created once by sharedManager (or on a worker thread by initAsynchronously),
// destroyed by end. Main thread, except creation.
class SNAudioManager : public engine2d::SGObject,
                       public SNAudioInterruptProtocol,
                       public SNLongAudioSourceDelegate
{
public:
    enum Mode : int
    {
        kModeFxOnly = 0,
        kModeExclusive = 1,
        kModeFxPlusMusicIfNoOtherAudio = 2,
        kModeMediaPlayback = 3,
        kModeMusicAndVoice = 4,
    };

    enum ResignBehavior : int
    {
        kResignDoNothing = 0,
        kResignPauseAndResume = 1,
        kResignStopAll = 2,
    };

    enum ManagerState : int
    {
        kStateNotCreated = 0,
        kStateInitialising = 1,
        kStateCreated = 2,
    };

    static constexpr int kChannelCount = 2;

    static SNAudioManager* sharedManager();
    // The shared manager when there is one; never creates it.
    static SNAudioManager* existingManager();
    static int sharedManagerState();
    // The mode of the manager yet to be created.
    static void configure(int mode);
    static void initAsynchronously(int mode);
    static void end();

    // The session managers created afterwards use; the platform's when empty.
    static void setAudioSessionFactory(std::function<std::unique_ptr<AudioSession>()> factory);
    // How the manager waits between two activation attempts (seconds); a real sleep when
    // empty. Tests count instead of waiting.
    static void setRetrySleep(std::function<void(double)> sleep);

    ~SNAudioManager() override;

    void setMode(int mode);
    int getMode() const;
    bool audioSessionSetCategory(AudioSessionCategory category);
    bool audioSessionSetActive(bool isActive);
    AudioSessionCategory getAudioSessionCategory() const;
    bool isAudioSessionActive() const;
    bool isOtherAudioPlaying();
    bool isDeviceMuted();

    // The channel at that index; null outside 0 and 1.
    SNLongAudioSource* audioSourceForChannel(int index);
    // Loads the file into the channel and returns it; null outside 0 and 1.
    SNLongAudioSource* audioSourceLoad(const std::string& path, int channel);

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // Called when the background music finishes; nothing when empty.
    void setBackgroundMusicCompletionListener(std::function<void()> listener);

    void setResignBehavior(int behavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillTerminate();
    void audioSessionInterrupted();
    void audioSessionResumed();
    void badAlContextHandler(engine2d::SGObject* notification);
    void beginInterruption();
    void endInterruption();

    void cdAudioSourceDidFinishPlaying(SNLongAudioSource* source) override;

    bool isMute() const override;
    void setMute(bool mute) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;

    SNSoundEngine* getSoundEngine() const;
    SNLongAudioSource* getBackgroundMusic() const;
    bool isWillPlayBackgroundMusic() const;
    AudioSession* getAudioSession() const;

    // Refills the music channels, posts finished asynchronous loads and, after an
    // asynchronous creation, the manager's creation. Main thread, once a frame.
    void update(float seconds) override;

private:
    explicit SNAudioManager(int mode);
    // The shared manager, created when there is none; the caller holds the class lock.
    static SNAudioManager* createShared(bool isMainThread);
    // Observes the mixer's lost-context notification and posts the creation. Main thread.
    void announceCreation();
    void onWillResignActive(engine2d::SGObject* notification);
    void onDidBecomeActive(engine2d::SGObject* notification);
    void onWillTerminate(engine2d::SGObject* notification);

    SNSoundEngine* m_soundEngine = nullptr;
    SNLongAudioSource* m_audioSourceChannels[kChannelCount] = {};
    std::unique_ptr<AudioSession> m_audioSession;
    AudioSessionCategory m_audioSessionCategory = AudioSessionCategory::kSoloAmbient;
    int m_mode = kModeMusicAndVoice;
    std::function<void()> m_backgroundMusicCompletionListener;
    bool m_willPlayBackgroundMusic = false;
    bool m_mute = false;
    bool m_resigned = false;
    bool m_interrupted = false;
    bool m_audioSessionActive = false;
    bool m_enabled = true;
    bool m_isObservingAppEvents = false;
    int m_resignBehavior = kResignDoNothing;
};

} // namespace sound::platform
