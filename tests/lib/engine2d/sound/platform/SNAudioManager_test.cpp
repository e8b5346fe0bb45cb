/*
 * Tests the audio manager together with the parts it coordinates: the audio session, the two music
 * channels, the sound engine and the faders. A simulated session records the category and
 * activation calls and can be told to refuse, while a loopback output lets tests measure what is
 * really heard. The manager is a lazily created singleton, so factories, the answer about other
 * audio and the mode have to be set before the first manager() call. After that, time passes only
 * through playFor, which renders audio and updates the manager in turn.
 */
#include "lib/engine2d/sound/NotificationCounter.h"
#include "lib/engine2d/sound/SoundTest.h"
#include "sound/linux/SimulatedAudioSession.h"
#include "sound/platform/SNAudioManager.h"
#include "sound/platform/faders.h"
#include "sound/platform/sound_notifications.h"

namespace sound::test
{
namespace
{

using platform::AudioSessionCategory;
using platform::SimulatedAudioSession;
using platform::SNAudioManager;

// A shared manager on the loopback output with a simulated session the test can steer. Music
// advances only as the test renders: `playFor` renders and updates as frames would.
class SNAudioManagerTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // Has to be installed before the first manager() call, since the session is made for the
        // manager being created.
        SNAudioManager::setAudioSessionFactory(
            [this]
            {
                auto made = std::make_unique<SimulatedAudioSession>();
                // The answer is copied when the session is made; changing the fixture's flag later
                // does not reach an existing session.
                made->isOtherAudioPlayingAnswer = isOtherAudioPlaying;
                session = made.get();
                return made;
            });
        // Records each requested wait instead of sleeping, so retry tests take no real time and
        // can check the delays.
        SNAudioManager::setRetrySleep([this](double seconds) { sleeps.push_back(seconds); });
    }

    void TearDown() override
    {
        // The manager ends before the hooks are cleared. The hooks capture this fixture, so they
        // must not outlive it.
        SNAudioManager::end();
        SNAudioManager::setAudioSessionFactory(nullptr);
        SNAudioManager::setRetrySleep(nullptr);
        SoundTest::TearDown();
    }

    // Creates the manager on the first call; a test that wants a certain mode calls configure() or
    // initAsynchronously() before it.
    SNAudioManager* manager()
    {
        return SNAudioManager::sharedManager();
    }

    // Renders the seconds in frame-sized steps with an update after each; returns the peak.
    float playFor(double seconds)
    {
        float peak = 0.0f;
        const int frames = 735; // one frame at 60 Hz
        // At 44100 Hz, 735 frames are 1/60 s, matching the update step below. Half a second is
        // 22050 frames, or 30 steps; a time that is no multiple of a step is rounded up to a whole
        // one.
        for (int done = 0; done < seconds * 44100; done += frames)
        {
            for (float sample : loopback->render(frames))
            {
                peak = std::max(peak, std::fabs(sample));
            }
            manager()->update(1.0f / 60.0f);
        }
        return peak;
    }

    bool isOtherAudioPlaying = false;
    // Owned by whoever received it from the factory; valid only while that manager lives, and null
    // before the first one is made.
    SimulatedAudioSession* session = nullptr;
    std::vector<double> sleeps;
};

TEST_F(SNAudioManagerTest, ModeTableSetsCategoryAndMusic)
{
    struct Case
    {
        int mode;
        bool isOtherAudioPlaying;
        AudioSessionCategory category;
        bool willPlayMusic;
    };
    // Only mode 2 depends on other audio: without it the category is solo ambient and music will
    // play, with it the category is ambient and music will not.
    const Case cases[] = {
        {0, false, AudioSessionCategory::kAmbient, false},
        {1, false, AudioSessionCategory::kSoloAmbient, true},
        {2, false, AudioSessionCategory::kSoloAmbient, true},
        {2, true, AudioSessionCategory::kAmbient, false},
        {3, false, AudioSessionCategory::kPlayback, true},
        {4, false, AudioSessionCategory::kPlayAndRecord, true},
        {9, true, AudioSessionCategory::kAmbient, false}, // above 4 behaves as 2
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        isOtherAudioPlaying = c.isOtherAudioPlaying;
        SNAudioManager::configure(c.mode);
        EXPECT_EQ(manager()->getAudioSessionCategory(), c.category);
        EXPECT_EQ(session->category, c.category);
        EXPECT_EQ(manager()->isWillPlayBackgroundMusic(), c.willPlayMusic);
        // Ends the manager so that the next case's mode and other-audio flag apply to a newly
        // created one.
        SNAudioManager::end();
    }
}

TEST_F(SNAudioManagerTest, WithoutConfigurationMusicAndVoiceIsUsed)
{
    // Observes before the manager exists, since the post comes with its creation.
    NotificationCounter created(platform::kAudioManagerInitialisedNotification);
    EXPECT_EQ(SNAudioManager::sharedManagerState(), SNAudioManager::kStateNotCreated);
    EXPECT_EQ(manager(), manager());
    EXPECT_EQ(created.posts, 1);
    EXPECT_EQ(SNAudioManager::sharedManagerState(), SNAudioManager::kStateCreated);
    EXPECT_EQ(manager()->getMode(), SNAudioManager::kModeMusicAndVoice);
    EXPECT_EQ(session->category, AudioSessionCategory::kPlayAndRecord);
    EXPECT_EQ(session->categoryOptions, platform::kAudioSessionDefaultToSpeaker);
    // Valid channels are 0 and 1. Index 2 and index -1 both give null, the latter even though the
    // file to load exists.
    EXPECT_EQ(manager()->audioSourceForChannel(2), nullptr);
    EXPECT_EQ(manager()->audioSourceLoad(fixture("song.ogg"), -1), nullptr);
    EXPECT_TRUE(manager()->audioSourceForChannel(0)->isBackgroundMusic());
    EXPECT_FALSE(manager()->audioSourceForChannel(1)->isBackgroundMusic());
}

TEST_F(SNAudioManagerTest, AsynchronousCreationGivesTheSameManager)
{
    NotificationCounter created(platform::kAudioManagerInitialisedNotification);
    SNAudioManager::initAsynchronously(SNAudioManager::kModeExclusive);
    // Asked for straight after the asynchronous start, this has to return the manager being
    // created, with its exclusive mode, and not a second one in the default mode.
    SNAudioManager* fromMain = manager();
    EXPECT_EQ(fromMain, SNAudioManager::existingManager());
    EXPECT_EQ(fromMain->getMode(), SNAudioManager::kModeExclusive);
    fromMain->update(0.0f);
    fromMain->update(0.0f);
    // Counted after two updates, so a post repeated on a later frame would show.
    EXPECT_EQ(created.posts, 1);
}

TEST_F(SNAudioManagerTest, BackgroundMusicPlaysOnceOrLoops)
{
    int completions = 0;
    manager()->setBackgroundMusicCompletionListener([&completions] { ++completions; });
    manager()->playBackgroundMusic(fixture("song.ogg"), false);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    EXPECT_GT(playFor(0.5), 0.1f);
    // Together with the 0.5 s above, 2.5 s are rendered, enough for the song to reach its end and
    // fire the completion listener once.
    playFor(2.0);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_EQ(completions, 1);
    EXPECT_LT(playFor(0.2), 1e-4f);

    manager()->playBackgroundMusic(fixture("song.mp3"), true);
    EXPECT_GT(playFor(5.0), 0.1f);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    // Still 1 from the first song: looping music does not report completion.
    EXPECT_EQ(completions, 1);
}

TEST_F(SNAudioManagerTest, VolumeAndMuteReachTheMusic)
{
    manager()->playBackgroundMusic(fixture("song.ogg"), true);
    // Lets the start of the music pass before the reference peak is taken; the short renders after
    // each change below likewise keep the transition out of the measurement.
    playFor(0.2);
    const float full = playFor(0.3);
    manager()->getBackgroundMusic()->setVolume(0.5f);
    playFor(0.1);
    EXPECT_NEAR(playFor(0.3), full * 0.5f, full * 0.05f);
    manager()->setMute(true);
    playFor(0.1);
    EXPECT_LT(playFor(0.3), 1e-4f);
    // Muting silences the music while the engine's master gain stays above zero, so the gain
    // cannot be used to tell whether the manager is muted.
    EXPECT_FALSE(manager()->getSoundEngine()->getMasterGain() == 0.0f);
    manager()->setMute(false);
    playFor(0.1);
    // Unmuting returns to the 0.5 set before, not to full volume.
    EXPECT_NEAR(playFor(0.3), full * 0.5f, full * 0.05f);
}

TEST_F(SNAudioManagerTest, OtherAudioKeepsMusicLoadedButSilent)
{
    isOtherAudioPlaying = true;
    SNAudioManager::configure(SNAudioManager::kModeFxPlusMusicIfNoOtherAudio);
    manager()->playBackgroundMusic(fixture("song.ogg"), true);
    // The file is loaded and has a player, but play did not start it because the session reported
    // other audio when the manager was made.
    EXPECT_EQ(manager()->getBackgroundMusic()->getState(), platform::SNLongAudioSource::kLoaded);
    EXPECT_NE(manager()->getBackgroundMusic()->getAudioSourcePlayer(), nullptr);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    EXPECT_LT(playFor(0.3), 1e-4f);
}

TEST_F(SNAudioManagerTest, ReplayingTheSamePathStartsOver)
{
    struct Listener : platform::SNLongAudioSourceDelegate
    {
        void cdAudioSourceFileDidChange(platform::SNLongAudioSource*) override
        {
            ++changes;
        }
        int changes = 0;
    } listener;
    platform::SNLongAudioSource* channel = manager()->audioSourceForChannel(1);
    channel->setDelegate(&listener);
    channel->load(fixture("song.ogg"));
    channel->play();
    playFor(1.0);
    EXPECT_GT(channel->getAudioSourcePlayer()->getCurrentTime(), 0.8);
    channel->load(fixture("song.ogg"));
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_LT(channel->getAudioSourcePlayer()->getCurrentTime(), 0.05);
    // Two loads but one change: loading the path already loaded stops and rewinds the channel
    // without telling the delegate.
    EXPECT_EQ(listener.changes, 1);
    channel->play();
    playFor(0.5);
    EXPECT_NEAR(channel->getAudioSourcePlayer()->getCurrentTime(), 0.5, 0.1);
    // The listener is a local of this test, while the channel lives until TearDown, so the pointer
    // is cleared first.
    channel->setDelegate(nullptr);
}

TEST_F(SNAudioManagerTest, UnreadableMusicLeavesTheChannelWithoutPlayer)
{
    manager()->playBackgroundMusic(fixture("missing.ogg"), true);
    // Volume is kept by the channel itself, so it can be set and read back without a player.
    // Resume and rewind are called to show that they cope with the missing player too.
    manager()->getBackgroundMusic()->setVolume(0.3f);
    EXPECT_EQ(manager()->getBackgroundMusic()->getAudioSourcePlayer(), nullptr);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    manager()->resumeBackgroundMusic();
    manager()->rewindBackgroundMusic();
    EXPECT_FLOAT_EQ(manager()->getBackgroundMusic()->getVolume(), 0.3f);
}

TEST_F(SNAudioManagerTest, ResignPausesPlayingMusicAndResumesIt)
{
    manager()->setResignBehavior(SNAudioManager::kResignPauseAndResume, false);
    platform::SNLongAudioSource* music = manager()->getBackgroundMusic();
    platform::SNLongAudioSource* other = manager()->audioSourceForChannel(1);
    manager()->playBackgroundMusic(fixture("song.ogg"), true);
    other->load(fixture("song.mp3"));
    other->play();
    other->pause(); // paused by the caller

    manager()->applicationWillResignActive();
    EXPECT_EQ(session->category, AudioSessionCategory::kAmbient);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->isSystemPaused());
    // Only music that was playing gets the system-paused mark. The channel the caller had paused
    // lacks it, and so stays paused when the application becomes active again.
    EXPECT_FALSE(other->isSystemPaused());
    EXPECT_LT(playFor(0.2), 1e-4f);

    manager()->applicationDidBecomeActive();
    EXPECT_EQ(session->category, AudioSessionCategory::kPlayAndRecord);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->isSystemPaused());
    EXPECT_FALSE(other->isPlaying());

    manager()->setResignBehavior(SNAudioManager::kResignStopAll, false);
    manager()->applicationWillResignActive();
    manager()->applicationDidBecomeActive();
    // With the stop-all behaviour nothing is marked for resuming, so the music stays off after
    // activation.
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SNAudioManagerTest, AutoHandledNotificationsDriveResignAndTerminate)
{
    // The true argument makes the manager observe the application notifications; the previous test
    // passes false and calls the handlers itself.
    manager()->setResignBehavior(SNAudioManager::kResignPauseAndResume, true);
    manager()->playBackgroundMusic(fixture("song.ogg"), true);
    auto* center = engine2d::SGNotificationCenter::sharedNotificationCenter();
    center->postNotification(platform::kApplicationWillResignActiveNotification);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
    center->postNotification(platform::kApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(manager()->isBackgroundMusicPlaying());
    center->postNotification(platform::kApplicationWillTerminateNotification);
    EXPECT_FALSE(manager()->isBackgroundMusicPlaying());
}

TEST_F(SNAudioManagerTest, InterruptionRetriesActivationThenRestoresTheContext)
{
    platform::AudioDevice* device = manager()->getSoundEngine()->getAudioDevice();
    ASSERT_TRUE(manager()->audioSessionSetActive(true));
    manager()->beginInterruption();
    EXPECT_FALSE(session->isActive);
    EXPECT_FALSE(device->isContextCurrent());

    session->isActivationRefused = true;
    // The activation above was counted as well, so the counter restarts to cover the retries
    // alone.
    session->activationAttempts = 0;
    manager()->endInterruption();
    // One first attempt plus ten retries, each after a 0.5 s wait, makes 11 attempts and 10
    // recorded sleeps.
    EXPECT_EQ(session->activationAttempts, 11);
    EXPECT_EQ(sleeps, std::vector<double>(10, 0.5));
    EXPECT_FALSE(manager()->isAudioSessionActive());
    // The context comes back even though the session could not be activated.
    EXPECT_TRUE(device->isContextCurrent());

    // A play that fails for lack of a context brings it back while interrupted.
    manager()->beginInterruption();
    session->isActivationRefused = false;
    const int16_t pcm[64] = {1000};
    platform::SNSoundEngine* engine = manager()->getSoundEngine();
    // The context is made current just for the load and then taken away, so that only the play
    // meets the missing context. The 64 samples of 2 bytes make the 128 bytes passed.
    device->setContextCurrent(true);
    ASSERT_TRUE(engine->loadBufferFromData(0, pcm, platform::kFormatMono16, 128, 44100));
    device->setContextCurrent(false);
    // The failing play still reports no source; it restores the context and the session for later
    // plays but is not itself repeated.
    EXPECT_EQ(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), platform::kSoundNoSource);
    EXPECT_TRUE(device->isContextCurrent());
    EXPECT_TRUE(manager()->isAudioSessionActive());
}

TEST(SNFloatInterpolator, FollowsItsCurve)
{
    struct Case
    {
        int type;
        float start;
        float end;
        float t;
        float expected;
    };
    // Type 0 is linear: 2 * 0.25 = 0.5. Type 1 fits 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625. Type
    // 2 is exponential and differs by direction: rising at 0.5 gives 2^-5 - 0.001 = 0.03025,
    // falling gives 2^-5 = 0.03125. Type 7 before the end gives 0, not a value between 3 and 5.
    const Case cases[] = {
        {0, 0.0f, 2.0f, 0.25f, 0.5f},
        {1, 0.0f, 1.0f, 0.25f, 0.15625f},
        {2, 0.0f, 1.0f, 0.5f, 0.030250f},
        {2, 0.0f, 1.0f, 0.0f, 0.0f},
        {2, 1.0f, 0.0f, 0.5f, 1.0f - (1.0f - 0.03125f)},
        {0, 3.0f, 5.0f, 1.0f, 5.0f},
        {7, 3.0f, 5.0f, 1.5f, 5.0f}, // t at or past 1 is the end, whatever the type
        {7, 3.0f, 5.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " t " << c.t);
        EXPECT_NEAR(platform::SNFloatInterpolator(c.type, c.start, c.end).interpolate(c.t),
                    c.expected, 1e-6f);
    }
}

TEST_F(SNAudioManagerTest, FadersDriveTheirPropertyAndStopAtTheEnd)
{
    platform::SNSoundEngine* engine = manager()->getSoundEngine();
    // Silence of 0.1 s, 4410 samples or 8820 bytes; the sound loops, and the test reads gains and
    // source states rather than peaks.
    const int16_t pcm[4410] = {};
    ASSERT_TRUE(engine->loadBufferFromData(0, pcm, platform::kFormatMono16, 8820, 44100));
    const unsigned int source = engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);

    auto* fader = new platform::SNSoundEngineFader(engine, 0, 1.0f, 0.0f);
    fader->setStopTargetWhenComplete(true);
    // Steps of 0.25 are exact in binary, so the loop visits 0, 0.25, 0.5 and 0.75 and leaves the
    // end to the separate call below.
    for (float t = 0.0f; t < 1.0f; t += 0.25f)
    {
        fader->modify(t);
        EXPECT_NEAR(engine->getMasterGain(), 1.0f - t, 1e-6f);
    }
    // Stopping on completion must not act early: at t = 0.75 the source still plays.
    EXPECT_EQ(engine->getAudioDevice()->getSourceState(source), platform::SourceState::kPlaying);
    fader->modify(1.0f);
    EXPECT_FLOAT_EQ(engine->getMasterGain(), 0.0f);
    EXPECT_NE(engine->getAudioDevice()->getSourceState(source), platform::SourceState::kPlaying);
    // The test holds the reference that came with new and gives it back here.
    fader->release();

    platform::SNLongAudioSource* music = manager()->getBackgroundMusic();
    manager()->playBackgroundMusic(fixture("song.ogg"), true);
    auto* musicFader = new platform::SNLongAudioSourceFader(music, 1, 0.0f, 1.0f);
    musicFader->setEndValue(0.8f);
    musicFader->modify(0.5f);
    // The new end value replaces the 1.0 from the constructor: type 1 at 0.5 is 0.75 - 0.25 = 0.5,
    // and 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(music->getVolume(), 0.4f);
    musicFader->setStopTargetWhenComplete(true);
    // Past the end the value stays at 0.8 instead of overshooting, and the completed fade leaves
    // the music paused.
    musicFader->modify(2.0f);
    EXPECT_FLOAT_EQ(music->getVolume(), 0.8f);
    EXPECT_TRUE(music->isPaused());
    musicFader->release();
}

} // namespace
} // namespace sound::test
