/*
 * Runs the sound engine through its public calls and judges it by return codes, source ids, the
 * device's own source state and the peak of the rendered samples. Each fixture test gets a new
 * engine, loads a short constant level or a fixture file into a buffer id, and plays it on a
 * source taken from a group. The expected numbers rest on the engine's starting layout of 32
 * sources in one group and 64 buffers. The test without the fixture swaps the device factory
 * before creating each engine, and manages the autorelease pool itself.
 */
#include "core/base/SGArray.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "lib/engine2d/sound/NotificationCounter.h"
#include "lib/engine2d/sound/SoundTest.h"
#include "sound/platform/SNSoundSource.h"
#include "sound/platform/sound_notifications.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace sound::test
{
namespace
{

using platform::kSoundNoSource;
using platform::kSoundRefused;
using platform::SNSoundEngine;

// A constant level of 0.25 in 16-bit mono: 0.1 s at 44100 Hz.
std::vector<int16_t> levelPcm()
{
    // 8192 / 32768 = 0.25 of full scale. As the level is constant, the rendered peak follows the
    // gain whichever part of the sound is playing.
    return std::vector<int16_t>(4410, 8192);
}

class SNSoundEngineTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        engine = SNSoundEngine::create();
    }

    void TearDown() override
    {
        // The pool goes first, so that autoreleased objects a test obtained from the engine are
        // let go while the engine still exists.
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        engine->release();
        SoundTest::TearDown();
    }

    // Loads the level into the buffer id.
    void loadLevel(int soundId)
    {
        const std::vector<int16_t> pcm = levelPcm();
        // The size is in bytes: 4410 samples of 2 bytes give 8820.
        ASSERT_TRUE(engine->loadBufferFromData(soundId, pcm.data(), platform::kFormatMono16,
                                               static_cast<int>(pcm.size() * 2), 44100));
    }

    // Sounds loop unless told otherwise, because the level lasts only 0.1 s and a source that ran
    // out by itself would upset the checks on busy sources. The result is a source id,
    // kSoundNoSource or kSoundRefused.
    unsigned int play(int soundId, int group = 0, float gain = 1.0f, bool loop = true)
    {
        return engine->playSound(soundId, group, 1.0f, 0.0f, gain, loop);
    }

    // Asks the device instead of the engine, so a check sees what the source really does and not
    // what the engine believes.
    bool isPlaying(unsigned int source)
    {
        return engine->getAudioDevice()->getSourceState(source) == platform::SourceState::kPlaying;
    }

    SNSoundEngine* engine = nullptr;
};

TEST_F(SNSoundEngineTest, StartsFunctioningWithAllSourcesInOneGroup)
{
    EXPECT_TRUE(engine->isFunctioning());
    // Later tests count on these totals: the 33rd sound has to cut another one, and id 64 is the
    // first past the buffer table.
    EXPECT_EQ(engine->getSourceTotal(), 32);
    EXPECT_EQ(engine->getSourceGroupTotal(), 1);
    EXPECT_EQ(engine->getBufferTotal(), 64);
    EXPECT_TRUE(engine->isGetGainWorks());
}

// Outputs that cannot be opened, or give no context, leave the engine off: every operation is
// refused instead of failing one by one.
class NoOutputDevice : public platform::OpenALDevice
{
protected:
    ALCdevice* openOutput() override
    {
        return nullptr;
    }
};

class NoContextDevice : public platform::OpenALLoopbackDevice
{
protected:
    // The attribute list ends at its first zero, so a zero in the first slot makes it empty.
    void fillContextAttributes(ALCint* attributes, int, float) override
    {
        // A loopback context needs its format attributes; without them none is made.
        attributes[0] = 0;
    }
};

TEST(SNSoundEngineWithoutOutput, RefusesEverything)
{
    // This test has no fixture to prepare a pool, so it pushes one here and purges it at the end.
    engine2d::SGAutoreleasePoolManager::sharedManager()->push();
    const platform::AudioDeviceFactory factories[] = {
        [] { return std::make_unique<NoOutputDevice>(); },
        [] { return std::make_unique<NoContextDevice>(); },
        nullptr, // the machine's own output: none here, or a real one
    };
    for (const platform::AudioDeviceFactory& factory : factories)
    {
        // The factory has to be in place before create(), as each pass wants its engine built over
        // another device.
        SNSoundEngine::setAudioDeviceFactory(factory);
        SNSoundEngine* engine = SNSoundEngine::create();
        // A machine with a working output gives a functioning engine for the null factory. The
        // refusals below do not apply to it, so the case is passed over once the engine is
        // released.
        if (factory == nullptr && engine->isFunctioning())
        {
            engine->release();
            continue;
        }
        EXPECT_FALSE(engine->isFunctioning());
        const int16_t pcm[4] = {};
        EXPECT_FALSE(engine->loadBufferFromData(0, pcm, platform::kFormatMono16, 8, 44100));
        EXPECT_FALSE(engine->loadBuffer(0, SoundTest::fixture("stereo.wav")));
        EXPECT_EQ(engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), kSoundRefused);
        EXPECT_EQ(engine->soundSourceForSound(0, 0), nullptr);
        engine->stopAllSounds();
        // The master gain is kept even with no output to apply it to, so 0.5 reads back.
        engine->setMasterGain(0.5f);
        EXPECT_FLOAT_EQ(engine->getMasterGain(), 0.5f);
        engine->release();
    }
    // The factory is static and outlives the engines, so it is put back for the tests that follow.
    SNSoundEngine::setAudioDeviceFactory(nullptr);
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
}

TEST_F(SNSoundEngineTest, BufferTableGrowsInStepsOfSixteen)
{
    // The table grows to the next multiple of 16 that holds the id. Id 64 needs 65 slots and gets
    // 80, id 80 needs 81 and gets 96, and id 200 needs 201 and gets 208 in a single load.
    loadLevel(64);
    EXPECT_EQ(engine->getBufferTotal(), 80);
    loadLevel(80);
    EXPECT_EQ(engine->getBufferTotal(), 96);
    loadLevel(200);
    EXPECT_EQ(engine->getBufferTotal(), 208);
    EXPECT_FALSE(
        engine->loadBufferFromData(-1, levelPcm().data(), platform::kFormatMono16, 2, 44100));
}

TEST_F(SNSoundEngineTest, RecordsWhatWasLoaded)
{
    ASSERT_TRUE(engine->loadBuffer(3, fixture("stereo.wav")));
    EXPECT_TRUE(engine->validateBufferId(3));
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(3), 1.0f);
    // One second of stereo at 16 bits: 44100 frames * 2 channels * 2 bytes = 176400.
    EXPECT_EQ(engine->bufferSizeInBytes(3), 176400);
    EXPECT_EQ(engine->bufferFrequencyInHertz(3), 44100);

    // Never loaded, out of range, and a file that does not decode (the buffer then fails).
    EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(4), -1.0f);
    EXPECT_EQ(engine->bufferSizeInBytes(500), -1);
    EXPECT_FALSE(engine->loadBuffer(5, fixture("missing.wav")));
    EXPECT_FALSE(engine->loadBuffer(5, fixture("tone.ogg.wav")));
    EXPECT_FALSE(engine->validateBufferId(5));
    EXPECT_EQ(play(5), kSoundRefused);

    // A loaded buffer is replaced by the next load into its id.
    loadLevel(3);
    EXPECT_NEAR(engine->bufferDurationInSeconds(3), 0.1f, 1e-6);
}

TEST_F(SNSoundEngineTest, GainsReachTheRenderedSamples)
{
    loadLevel(0);
    play(0, 0, 1.0f);
    // The peak at gain 1 is the yardstick for the rest of the test. Later peaks are compared as
    // shares of it, so the absolute level of the mixer does not matter.
    const float full = renderPeak();
    ASSERT_GT(full, 0.1f);

    // Without the stop, the looping first sound would be mixed into the next peak.
    engine->stopAllSounds();
    play(0, 0, 0.5f);
    EXPECT_NEAR(renderPeak(), full * 0.5f, full * 0.02f);

    engine->setMasterGain(0.5f);
    // Source gain and master gain multiply: 0.5 * 0.5 = 0.25 of the full peak.
    EXPECT_NEAR(renderPeak(), full * 0.25f, full * 0.02f);

    engine->setMute(true);
    EXPECT_FLOAT_EQ(engine->getMasterGain(), 0.5f);
    EXPECT_LT(renderPeak(), 1e-4f);
    engine->setMasterGain(0.8f); // remembered while muted
    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->getMasterGain(), 0.8f);
    // The gain set during the mute takes effect now: 0.5 * 0.8 = 0.4.
    EXPECT_NEAR(renderPeak(), full * 0.4f, full * 0.02f);

    // Disabling the engine silences the sound already playing and also refuses new ones.
    engine->setEnabled(false);
    EXPECT_LT(renderPeak(), 1e-4f);
    EXPECT_EQ(play(0), kSoundRefused);
}

TEST_F(SNSoundEngineTest, StopPauseAndResume)
{
    loadLevel(0);
    const unsigned int source = play(0);
    engine->pauseSound(source);
    EXPECT_LT(renderPeak(), 1e-4f);
    engine->resumeSound(source);
    EXPECT_GT(renderPeak(), 0.1f);

    engine->pauseAllSounds();
    engine->resumeAllSounds();
    EXPECT_TRUE(isPlaying(source));

    // Resume plays only what was paused.
    engine->stopSound(source);
    engine->resumeSound(source);
    EXPECT_FALSE(isPlaying(source));
}

TEST_F(SNSoundEngineTest, InterruptibleGroupCutsTheOldestSound)
{
    loadLevel(0);
    std::vector<unsigned int> sources;
    // Fills the whole default group; the looping sounds keep all 32 sources busy.
    for (int i = 0; i < 32; ++i)
    {
        sources.push_back(play(0));
    }
    std::vector<unsigned int> sorted = sources;
    // std::unique compares neighbours only, so the ids are sorted first. It returns the end just
    // when no id occurs twice.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());

    // The 33rd sound takes the first one's source again.
    EXPECT_EQ(play(0), sources[0]);
    // The rotation moves on by one with each cut, so the next sound takes the second oldest source
    // and not the one just restarted.
    EXPECT_EQ(play(0), sources[1]);
}

TEST_F(SNSoundEngineTest, NonInterruptibleFullGroupRefusesAndStopsNothing)
{
    loadLevel(0);
    const int sizes[] = {2, 30};
    engine->defineSourceGroups(sizes, 2);
    engine->setSourceGroupNonInterruptible(0, true);
    const unsigned int first = play(0, 0);
    const unsigned int second = play(0, 0);
    // A full group answers kSoundNoSource, while a group that does not exist answers
    // kSoundRefused, as the last check shows. Callers can tell the two apart.
    EXPECT_EQ(play(0, 0), kSoundNoSource);
    EXPECT_TRUE(isPlaying(first));
    EXPECT_TRUE(isPlaying(second));

    // Once one has stopped, its source is free again.
    engine->stopSound(first);
    EXPECT_EQ(play(0, 0), first);
    // Groups take consecutive sources: group 1 does not share group 0's.
    const unsigned int other = play(0, 1);
    EXPECT_NE(other, first);
    EXPECT_NE(other, second);
    EXPECT_EQ(play(0, 2), kSoundRefused);
}

TEST_F(SNSoundEngineTest, GroupSizesAreCutToTheSources)
{
    loadLevel(0);
    // The sizes ask for 65 sources where 32 exist. They are served in order: 30, then the
    // remaining 2, then 0.
    const int sizes[] = {30, 30, 5};
    engine->defineSourceGroups(sizes, 3);
    ASSERT_EQ(engine->getSourceGroupTotal(), 3);
    // Group 1 gets the two sources left and group 2 none, instead of slots past the pool.
    const unsigned int a = play(0, 1);
    const unsigned int b = play(0, 1);
    // With both sources of group 1 busy, the third sound cuts the oldest, so the first id comes
    // back.
    EXPECT_EQ(play(0, 1), a);
    EXPECT_NE(a, b);
    EXPECT_EQ(play(0, 2), kSoundNoSource);

    engine2d::SGArray* array = engine2d::SGArray::create();
    array->addObject(engine2d::SGInteger::create(4));
    array->addObject(engine2d::SGString::create("x")); // not a number: 0
    // The array gives the sizes 4 and 0. The empty group still counts towards the total, but has
    // no source to offer.
    engine->defineSourceGroups(array);
    EXPECT_EQ(engine->getSourceGroupTotal(), 2);
    EXPECT_EQ(play(0, 1), kSoundNoSource);
}

TEST_F(SNSoundEngineTest, EnablingAGroupBlocksIt)
{
    loadLevel(0);
    const unsigned int source = play(0);
    // Read the flag as "blocked": true stops the group's sounds and refuses new ones, and false
    // opens the group again.
    engine->setSourceGroupEnabled(0, true);
    EXPECT_TRUE(engine->sourceGroupEnabled(0));
    EXPECT_FALSE(isPlaying(source));
    EXPECT_EQ(play(0), kSoundRefused);
    engine->setSourceGroupEnabled(0, false);
    EXPECT_FALSE(engine->sourceGroupEnabled(0));
    EXPECT_NE(play(0), kSoundRefused);

    engine->setSourceGroupEnabled(7, true); // out of range: nothing
    EXPECT_FALSE(engine->sourceGroupEnabled(7));
}

TEST_F(SNSoundEngineTest, ReservedSourceLeavesTheRotationUntilReleased)
{
    loadLevel(0);
    const int sizes[] = {2};
    engine->defineSourceGroups(sizes, 1);
    // Takes one of the group's two sources out of the rotation for as long as the returned object
    // lives.
    platform::SNSoundSource* reserved = engine->soundSourceForSound(0, 0);
    ASSERT_NE(reserved, nullptr);
    // The object is autoreleased, so the test holds a reference of its own until it chooses to let
    // go.
    reserved->retain();
    EXPECT_FLOAT_EQ(reserved->getGain(), 1.0f);
    EXPECT_FALSE(reserved->isLooping());
    EXPECT_FLOAT_EQ(reserved->getDurationInSeconds(), 0.1f);
    // Three sounds on a group with one source left make the rotation pass the reserved slot more
    // than once.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NE(play(0), reserved->getSourceId());
    }

    // The reserved source plays on its own, with its own gain and mute.
    reserved->setLooping(true);
    EXPECT_TRUE(reserved->play());
    EXPECT_TRUE(reserved->isPlaying());
    // Muting leaves the reported gain at 1.0. The 0.3 set during the mute is stored, and is looked
    // for on the device after the unmute.
    reserved->setMute(true);
    EXPECT_FLOAT_EQ(reserved->getGain(), 1.0f);
    reserved->setGain(0.3f);
    reserved->setMute(false);
    EXPECT_NEAR(engine->getAudioDevice()->getSourceGain(reserved->getSourceId()), 0.3f, 1e-6);
    reserved->setEnabled(false);
    EXPECT_FALSE(reserved->isPlaying());
    EXPECT_FALSE(reserved->play());

    // The id is read before the release, since the object may not be used afterwards.
    const unsigned int freed = reserved->getSourceId();
    reserved->release();
    // The pool holds the other reference. Popping it drops the last one, which returns the source
    // to the group; the push gives the rest of the test a pool again.
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    engine2d::SGAutoreleasePoolManager::sharedManager()->push();
    bool isReused = false;
    // The group has two sources, so two sounds are enough to reach the freed one wherever the
    // rotation stands.
    for (int i = 0; i < 2; ++i)
    {
        isReused = isReused || play(0) == freed;
    }
    EXPECT_TRUE(isReused);
}

TEST_F(SNSoundEngineTest, UnloadStopsTheSourcesPlayingTheBuffer)
{
    loadLevel(0);
    const unsigned int source = play(0);
    ASSERT_TRUE(engine->unloadBuffer(0));
    EXPECT_FALSE(isPlaying(source));
    EXPECT_FALSE(engine->validateBufferId(0));
    EXPECT_EQ(play(0), kSoundRefused);
    // The table has 64 slots, so id 64 is just past its end and there is nothing to unload.
    EXPECT_FALSE(engine->unloadBuffer(64));
    loadLevel(0);
    EXPECT_NE(play(0), kSoundRefused);
}

TEST_F(SNSoundEngineTest, AsynchronousLoadReportsProgressAndCompletion)
{
    // The counter is made before the load starts, so that no post can be missed.
    NotificationCounter completions(platform::kAsynchLoadCompleteNotification);
    engine->loadBuffersAsynchronously(
        {{0, fixture("stereo.wav")}, {1, fixture("tone.ogg")}, {2, fixture("missing.wav")}});
    // Playing goes on while the loader fills buffers.
    loadLevel(10);
    // At least 1 ms passes in each round, which gives the loader two seconds or more. The limit
    // turns a stuck loader into a failed assertion instead of an endless wait.
    for (int i = 0; i < 2000 && engine->getAsynchLoadProgress() < 1.0f; ++i)
    {
        play(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Progress counts the files dealt with and not those that succeeded: it reaches 1.0 although
    // the third file is missing.
    ASSERT_FLOAT_EQ(engine->getAsynchLoadProgress(), 1.0f);
    EXPECT_EQ(completions.posts, 0) << "posted off the main thread";
    // The completion notice waits for update(), which delivers it on the calling thread.
    engine->update(0.0f);
    EXPECT_EQ(completions.posts, 1);
    EXPECT_TRUE(engine->validateBufferId(0));
    EXPECT_TRUE(engine->validateBufferId(1));
    EXPECT_FALSE(engine->validateBufferId(2));
}

} // namespace
} // namespace sound::test
