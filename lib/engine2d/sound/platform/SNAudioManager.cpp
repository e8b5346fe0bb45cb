/*
 * Owns the program's audio session, sound engine and music channels, and keeps them in step
 * through mode changes, mute, backgrounding and interruptions. One instance per process is created
 * on demand, either by the calling thread or by a worker, with a recursive lock around the shared
 * state. The mode decides the session category and whether background music may start. A regular
 * update announces a manager made by a worker and then drives the channels and the engine. Ending
 * joins the worker before it releases the instance.
 */
#include "sound/platform/SNAudioManager.h"

#include "core/notification/SGNotificationCenter.h"
#include "core/log/SGLog.h"
#include "sound/platform/SNSoundEngine.h"
#include "sound/platform/sound_notifications.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace sound::platform
{

namespace
{

// What the class keeps for the process; guarded by `lock`.
struct SharedState
{
    // Recursive because locked code locks again: initAsynchronously calls configure, and an
    // observer told of the creation may ask for the shared manager.
    std::recursive_mutex lock;
    SNAudioManager* instance = nullptr;
    int configuredMode = SNAudioManager::kModeMusicAndVoice;
    bool isModeConfigured = false;
    // Goes from not created, through initialising when a worker is used, to created; end sets it
    // back.
    int state = SNAudioManager::kStateNotCreated;
    // Set when a worker created the manager: the main thread announces it.
    bool isCreationUnannounced = false;
    // Joined by end, which needs the thread to finish before the instance is released.
    std::thread initialiser;
    // When empty, the constructor uses the platform's own session. It stays set across end, as
    // retrySleep does.
    std::function<std::unique_ptr<AudioSession>()> sessionFactory;
    std::function<void(double)> retrySleep;
};

SharedState& shared()
{
    // A function-local static is built at first use, and the language guarantees that happens once
    // even when two threads arrive together.
    static SharedState state;
    return state;
}

// Retries after the first attempt: with the delay below, a resume can hold its caller for about
// five seconds.
constexpr int kActivationRetries = 10;
constexpr double kActivationRetryDelaySeconds = 0.5;

void joinInitialiser()
{
    if (shared().initialiser.joinable())
    {
        shared().initialiser.join();
    }
}

void postNotification(const char* name)
{
    engine2d::SGNotificationCenter::sharedNotificationCenter()->postNotification(name, nullptr);
}

} // namespace

// The caller must hold the shared lock. A second call returns the existing instance, whichever
// thread made it.
SNAudioManager* SNAudioManager::createShared(bool isMainThread)
{
    SharedState& state = shared();
    if (state.instance == nullptr)
    {
        // end clears only the flag, not the stored mode, so without this a mode configured before
        // end would carry over to the next manager.
        if (!state.isModeConfigured)
        {
            state.configuredMode = kModeMusicAndVoice;
        }
        state.instance = new SNAudioManager(state.configuredMode);
        state.state = kStateCreated;
        // The notification centre is the main thread's: a worker leaves the announcement to
        // the first update.
        state.isCreationUnannounced = !isMainThread;
        if (isMainThread)
        {
            // The instance is already stored, so an observer that asks for the manager gets this
            // one and does not create a second.
            state.instance->announceCreation();
        }
    }
    return state.instance;
}

// Creates as the main thread and announces at once, so call it there. If initAsynchronously has
// run but its worker has not yet taken the lock, the manager is made here and the worker then
// finds it.
SNAudioManager* SNAudioManager::sharedManager()
{
    std::lock_guard<std::recursive_mutex> lock(shared().lock);
    return createShared(true);
}

// Never creates; null before creation and after end.
SNAudioManager* SNAudioManager::existingManager()
{
    std::lock_guard<std::recursive_mutex> lock(shared().lock);
    return shared().instance;
}

int SNAudioManager::sharedManagerState()
{
    std::lock_guard<std::recursive_mutex> lock(shared().lock);
    return shared().state;
}

// Takes effect at the next creation; an existing manager keeps its mode until setMode is called.
void SNAudioManager::configure(int mode)
{
    std::lock_guard<std::recursive_mutex> lock(shared().lock);
    shared().configuredMode = mode;
    shared().isModeConfigured = true;
}

void SNAudioManager::initAsynchronously(int mode)
{
    std::lock_guard<std::recursive_mutex> lock(shared().lock);
    if (shared().state != kStateNotCreated)
    {
        return;
    }
    joinInitialiser();
    shared().state = kStateInitialising;
    configure(mode);
    // The worker waits on the lock until this function returns, so it sees the mode and state set
    // above.
    shared().initialiser = std::thread(
        []
        {
            std::lock_guard<std::recursive_mutex> workerLock(shared().lock);
            createShared(false);
        });
}

void SNAudioManager::end()
{
    // Joined before locking: the worker needs the lock to create the manager, so waiting for it
    // with the lock held would never end.
    joinInitialiser();
    std::lock_guard<std::recursive_mutex> lock(shared().lock);
    if (shared().instance != nullptr)
    {
        shared().instance->release();
        shared().instance = nullptr;
    }
    shared().state = kStateNotCreated;
    shared().isModeConfigured = false;
    shared().isCreationUnannounced = false;
}

void SNAudioManager::setAudioSessionFactory(std::function<std::unique_ptr<AudioSession>()> factory)
{
    std::lock_guard<std::recursive_mutex> lock(shared().lock);
    shared().sessionFactory = std::move(factory);
}

void SNAudioManager::setRetrySleep(std::function<void(double)> sleep)
{
    std::lock_guard<std::recursive_mutex> lock(shared().lock);
    shared().retrySleep = std::move(sleep);
}

// createShared runs this under the shared lock, which covers the read of the session factory. It
// may be on a worker, so nothing here touches the notification centre.
SNAudioManager::SNAudioManager(int mode)
{
    m_audioSession =
        shared().sessionFactory ? shared().sessionFactory() : createPlatformAudioSession();
    m_mode = mode;
    // Needs the session made above, because it sets the category and may ask whether other audio
    // plays.
    setMode(mode);
    m_soundEngine = SNSoundEngine::create();
    // Without an output the music channels get no device: they play nothing and, unlike a
    // device without a context, report nothing at every load.
    AudioDevice* musicDevice =
        m_soundEngine->isFunctioning() ? m_soundEngine->getAudioDevice() : nullptr;
    for (int channel = 0; channel < kChannelCount; ++channel)
    {
        m_audioSourceChannels[channel] = new SNLongAudioSource(musicDevice);
        m_audioSourceChannels[channel]->setBackgroundMusic(channel == 0);
    }
    // Only channel 0 reports its end here, which is why the completion handler can ignore its
    // argument.
    m_audioSourceChannels[0]->setDelegate(this);
}

// Main thread only. Registering the observer is kept out of the constructor for that reason.
void SNAudioManager::announceCreation()
{
    engine2d::SGNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine2d::notificationCallbackOf(&SNAudioManager::badAlContextHandler),
        kBadAlContextNotification, nullptr);
    postNotification(kAudioManagerInitialisedNotification);
}

SNAudioManager::~SNAudioManager()
{
    stopBackgroundMusic();
    // The channels' players use the engine's mixer: they go first.
    for (SNLongAudioSource*& channel : m_audioSourceChannels)
    {
        // Cleared before the release, so a channel that someone else still retains does not call a
        // manager that is gone.
        channel->setDelegate(nullptr);
        channel->release();
        channel = nullptr;
    }
    m_soundEngine->release();
    engine2d::SGNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    audioSessionSetActive(false);
}

// Sets the flag that later play and resume calls check; music already playing is not stopped here.
// For example, kModeFxOnly gives the ambient category and no background music.
void SNAudioManager::setMode(int mode)
{
    m_mode = mode;
    switch (mode)
    {
    case kModeFxOnly:
        m_audioSessionCategory = AudioSessionCategory::kAmbient;
        m_willPlayBackgroundMusic = false;
        break;
    case kModeExclusive:
        m_audioSessionCategory = AudioSessionCategory::kSoloAmbient;
        m_willPlayBackgroundMusic = true;
        break;
    case kModeMediaPlayback:
        m_audioSessionCategory = AudioSessionCategory::kPlayback;
        m_willPlayBackgroundMusic = true;
        break;
    case kModeMusicAndVoice:
        m_audioSessionCategory = AudioSessionCategory::kPlayAndRecord;
        m_willPlayBackgroundMusic = true;
        break;
    default:
        // Mode 2 and anything unknown: share with other audio when there is some.
        if (isOtherAudioPlaying())
        {
            m_audioSessionCategory = AudioSessionCategory::kAmbient;
            m_willPlayBackgroundMusic = false;
        }
        else
        {
            m_audioSessionCategory = AudioSessionCategory::kSoloAmbient;
            m_willPlayBackgroundMusic = true;
        }
        break;
    }
    // The result is not used, so m_audioSessionCategory is the category asked for, even when the
    // machine refuses it.
    audioSessionSetCategory(m_audioSessionCategory);
}

int SNAudioManager::getMode() const
{
    return m_mode;
}

bool SNAudioManager::audioSessionSetCategory(AudioSessionCategory category)
{
    // Only play-and-record carries the speaker option, 8; the other categories pass 0.
    const int options =
        category == AudioSessionCategory::kPlayAndRecord ? kAudioSessionDefaultToSpeaker : 0;
    return m_audioSession->setCategory(category, options);
}

bool SNAudioManager::audioSessionSetActive(bool isActive)
{
    // On refusal the flag keeps its old value, so it tells the last state the session accepted.
    if (!m_audioSession->setActive(isActive))
    {
        return false;
    }
    m_audioSessionActive = isActive;
    return true;
}

AudioSessionCategory SNAudioManager::getAudioSessionCategory() const
{
    return m_audioSessionCategory;
}

bool SNAudioManager::isAudioSessionActive() const
{
    return m_audioSessionActive;
}

bool SNAudioManager::isOtherAudioPlaying()
{
    return m_audioSession->isOtherAudioPlaying();
}

bool SNAudioManager::isDeviceMuted()
{
    // Judged by the lack of an output route, not by a volume or by this manager's own mute.
    return m_audioSession->getCurrentRoute().empty();
}

SNLongAudioSource* SNAudioManager::audioSourceForChannel(int index)
{
    // Any index outside 0 to kChannelCount - 1 gives null, which audioSourceLoad turns into a log
    // line.
    if (index < 0 || index >= kChannelCount)
    {
        return nullptr;
    }
    return m_audioSourceChannels[index];
}

SNLongAudioSource* SNAudioManager::audioSourceLoad(const std::string& path, int channel)
{
    SNLongAudioSource* source = audioSourceForChannel(channel);
    if (source == nullptr)
    {
        engine2d::SGLogError("sound: there is no music channel %d (0 and 1 exist)", channel);
        return nullptr;
    }
    source->load(path);
    return source;
}

void SNAudioManager::preloadBackgroundMusic(const std::string& path)
{
    getBackgroundMusic()->load(path);
}

void SNAudioManager::playBackgroundMusic(const std::string& path, bool loop)
{
    SNLongAudioSource* music = getBackgroundMusic();
    music->load(path);
    music->setNumberOfLoops(loop ? -1 : 0);
    // When the mode rules music out or the manager is muted, the file is still loaded and its loop
    // count set, but playback does not start.
    if (m_willPlayBackgroundMusic && !m_mute)
    {
        music->play();
    }
}

void SNAudioManager::stopBackgroundMusic()
{
    getBackgroundMusic()->stop();
}

void SNAudioManager::pauseBackgroundMusic()
{
    getBackgroundMusic()->pause();
}

void SNAudioManager::resumeBackgroundMusic()
{
    SNLongAudioSource* music = getBackgroundMusic();
    // Only paused music is resumed, under the same mode and mute conditions as a fresh start.
    if (m_willPlayBackgroundMusic && !m_mute && music->isPaused())
    {
        music->resume();
    }
}

void SNAudioManager::rewindBackgroundMusic()
{
    getBackgroundMusic()->rewind();
}

bool SNAudioManager::isBackgroundMusicPlaying() const
{
    return getBackgroundMusic()->isPlaying();
}

void SNAudioManager::setBackgroundMusicCompletionListener(std::function<void()> listener)
{
    m_backgroundMusicCompletionListener = std::move(listener);
}

void SNAudioManager::cdAudioSourceDidFinishPlaying(SNLongAudioSource*)
{
    if (m_backgroundMusicCompletionListener)
    {
        m_backgroundMusicCompletionListener();
    }
}

void SNAudioManager::setResignBehavior(int behavior, bool autoHandle)
{
    m_resignBehavior = behavior;
    // The behaviour above is updated on every call, but the observers are registered once; a later
    // call with autoHandle false does not remove them.
    if (!autoHandle || m_isObservingAppEvents)
    {
        return;
    }
    auto* center = engine2d::SGNotificationCenter::sharedNotificationCenter();
    center->addObserver(this, engine2d::notificationCallbackOf(&SNAudioManager::onWillResignActive),
                        kApplicationWillResignActiveNotification, nullptr);
    center->addObserver(this, engine2d::notificationCallbackOf(&SNAudioManager::onDidBecomeActive),
                        kApplicationDidBecomeActiveNotification, nullptr);
    center->addObserver(this, engine2d::notificationCallbackOf(&SNAudioManager::onWillTerminate),
                        kApplicationWillTerminateNotification, nullptr);
    m_isObservingAppEvents = true;
}

void SNAudioManager::onWillResignActive(engine2d::SGObject*)
{
    applicationWillResignActive();
}

void SNAudioManager::onDidBecomeActive(engine2d::SGObject*)
{
    applicationDidBecomeActive();
}

void SNAudioManager::onWillTerminate(engine2d::SGObject*)
{
    applicationWillTerminate();
}

void SNAudioManager::applicationWillResignActive()
{
    m_resigned = true;
    // Goes straight to the session and leaves m_audioSessionCategory and m_mode alone, so the mode
    // can be applied again on return.
    audioSessionSetCategory(AudioSessionCategory::kAmbient);
    if (m_resignBehavior == kResignStopAll)
    {
        for (SNLongAudioSource* channel : m_audioSourceChannels)
        {
            channel->stop();
        }
    }
    else if (m_resignBehavior == kResignPauseAndResume)
    {
        for (SNLongAudioSource* channel : m_audioSourceChannels)
        {
            // Read before the stop below. The flag is written for idle channels too, which clears
            // a mark left from an earlier resign.
            const bool wasPlaying = channel->isPlaying();
            channel->setSystemPaused(wasPlaying);
            if (wasPlaying)
            {
                channel->setSystemPauseLocation(channel->getAudioSourcePlayer()->getCurrentTime());
            }
            channel->stop();
        }
    }
}

void SNAudioManager::applicationDidBecomeActive()
{
    // Becoming active without a resign before it, as at launch, changes nothing.
    if (!m_resigned)
    {
        return;
    }
    m_resigned = false;
    // Restores the category and, for the sharing mode, decides again: if another program has begun
    // to play meanwhile, m_willPlayBackgroundMusic becomes false and the channels are not resumed.
    setMode(m_mode);
    if (m_resignBehavior != kResignPauseAndResume || !m_willPlayBackgroundMusic)
    {
        return;
    }
    // Playback goes on from where the player stands; the pause location is not sought.
    for (SNLongAudioSource* channel : m_audioSourceChannels)
    {
        // Channels that were already silent at the resign have no mark and stay silent.
        if (channel->isSystemPaused())
        {
            channel->resume();
            channel->setSystemPaused(false);
        }
    }
}

void SNAudioManager::applicationWillTerminate()
{
    stopBackgroundMusic();
}

// Gives up the session and the mixer context. A repeated begin is ignored, so a single resume
// undoes it.
void SNAudioManager::audioSessionInterrupted()
{
    if (m_interrupted)
    {
        return;
    }
    m_interrupted = true;
    audioSessionSetActive(false);
    AudioDevice* device = m_soundEngine->getAudioDevice();
    if (device != nullptr && device->isContextCurrent())
    {
        // The context is let go so that nothing reaches the mixer during the interruption; the
        // error this may leave is dropped, so no later check picks it up.
        device->setContextCurrent(false);
        device->takeError();
    }
}

void SNAudioManager::audioSessionResumed()
{
    if (!m_interrupted)
    {
        return;
    }
    m_interrupted = false;
    bool isActive = audioSessionSetActive(true);
    // One attempt has been made above, so the worst case is eleven attempts with ten waits between
    // them.
    for (int retry = 0; !isActive && retry < kActivationRetries; ++retry)
    {
        std::function<void(double)> sleep;
        {
            // The function is copied under the lock and called outside it, so other threads are
            // not held up during the wait.
            std::lock_guard<std::recursive_mutex> lock(shared().lock);
            sleep = shared().retrySleep;
        }
        if (sleep)
        {
            sleep(kActivationRetryDelaySeconds);
        }
        else
        {
            // The same half second as kActivationRetryDelaySeconds, written again in milliseconds;
            // change the two together.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        isActive = audioSessionSetActive(true);
    }
    if (!isActive)
    {
        engine2d::SGLogError("sound: the audio session stays inactive after %d attempts",
                              kActivationRetries + 1);
    }
    // The mixer context comes back either way, so effects play again when they can.
    AudioDevice* device = m_soundEngine->getAudioDevice();
    // Skipped when the engine has no working output, or when the context is already current.
    if (device != nullptr && m_soundEngine->isFunctioning() && !device->isContextCurrent())
    {
        device->setContextCurrent(true);
        device->takeError();
    }
}

void SNAudioManager::badAlContextHandler(engine2d::SGObject*)
{
    AudioDevice* device = m_soundEngine->getAudioDevice();
    // Covers an interruption whose end was not reported: a complaint about the context while still
    // marked as interrupted triggers the resume. Outside an interruption the notification is
    // ignored.
    if (m_interrupted && (device == nullptr || !device->isContextCurrent()))
    {
        audioSessionResumed();
    }
}

void SNAudioManager::beginInterruption()
{
    audioSessionInterrupted();
}

void SNAudioManager::endInterruption()
{
    // The session and context are restored before the channels are told, so a player that restarts
    // finds a mixer to play on.
    audioSessionResumed();
    // The players hear the end of the interruption as well.
    for (SNLongAudioSource* channel : m_audioSourceChannels)
    {
        channel->audioPlayerEndInterruption();
    }
}

bool SNAudioManager::isMute() const
{
    return m_mute;
}

void SNAudioManager::setMute(bool mute)
{
    if (mute == m_mute)
    {
        return;
    }
    // Kept here as well as passed on, because playBackgroundMusic and resumeBackgroundMusic check
    // it before they start anything.
    m_mute = mute;
    m_soundEngine->setMute(mute);
    for (SNLongAudioSource* channel : m_audioSourceChannels)
    {
        channel->setMute(mute);
    }
}

bool SNAudioManager::isEnabled() const
{
    return m_enabled;
}

void SNAudioManager::setEnabled(bool enabled)
{
    // As with mute, an unchanged value is not passed on to the engine and channels.
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    m_soundEngine->setEnabled(enabled);
    for (SNLongAudioSource* channel : m_audioSourceChannels)
    {
        channel->setEnabled(enabled);
    }
}

SNSoundEngine* SNAudioManager::getSoundEngine() const
{
    return m_soundEngine;
}

SNLongAudioSource* SNAudioManager::getBackgroundMusic() const
{
    return m_audioSourceChannels[0];
}

bool SNAudioManager::isWillPlayBackgroundMusic() const
{
    return m_willPlayBackgroundMusic;
}

AudioSession* SNAudioManager::getAudioSession() const
{
    return m_audioSession.get();
}

// Call once a frame on the main thread: music queues are refilled and finish callbacks run from
// here.
void SNAudioManager::update(float seconds)
{
    bool isUnannounced = false;
    {
        std::lock_guard<std::recursive_mutex> lock(shared().lock);
        // The flag is read and cleared in one locked step, so a creation is announced once.
        isUnannounced = shared().isCreationUnannounced && shared().instance == this;
        shared().isCreationUnannounced = false;
    }
    if (isUnannounced)
    {
        // Done after the lock is released, so observers do not run while this function holds it.
        announceCreation();
    }
    for (SNLongAudioSource* channel : m_audioSourceChannels)
    {
        channel->update();
    }
    m_soundEngine->update(seconds);
}

} // namespace sound::platform
