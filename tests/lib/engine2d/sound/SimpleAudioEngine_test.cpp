/*
 * Drives the sound facade end to end: calls go in through sound::SimpleAudioEngine, and results
 * are read back from its getters, from source states and the music channel of the platform layer
 * below, from rendered samples or from standard error. Both layers work on one shared
 * SNAudioManager, so what the facade starts can be inspected or changed underneath it. That stack
 * is global state, so the fixture sets it up on a loopback output before each test and ends it
 * afterwards.
 */
#include "core/base/TypeInfo.h"
#include "core/file_utils/SGFileUtils.h"
#include "lib/engine2d/sound/SoundTest.h"
#include "sound/SimpleAudioEngine.h"
#include "sound/platform/SNAudioManager.h"
#include "sound/platform/SimpleAudioEngine.h"
#include "sound/platform/sound_notifications.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sound::test
{
namespace
{

// The facade over a fresh platform layer, with the fixture folder on the search paths so that
// plain file names resolve.
class SimpleAudioEngineTest : public SoundTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it installs the loopback device factory, which has to be in place
        // before a sound engine opens its output.
        SoundTest::SetUp();
        engine2d::SGFileUtils::sharedFileUtils()->addSearchPath(SOUND_FIXTURES "/");
        audio = SimpleAudioEngine::sharedEngine();
    }

    void TearDown() override
    {
        // The stack ends while the autorelease pool and the notification centre still exist,
        // because the base TearDown purges both.
        SimpleAudioEngine::end();
        engine2d::SGFileUtils::purgeFileUtils();
        SoundTest::TearDown();
    }

    // Asks the output device for the state of the source that playEffect returned, so the answer
    // does not rest on the facade's own bookkeeping.
    bool isPlaying(unsigned int source)
    {
        return platform::SNAudioManager::sharedManager()
                   ->getSoundEngine()
                   ->getAudioDevice()
                   ->getSourceState(source) == platform::SourceState::kPlaying;
    }

    // Shared instance that the fixture does not own; after end() it has to be fetched again.
    SimpleAudioEngine* audio = nullptr;
};

TEST_F(SimpleAudioEngineTest, VolumesAreClampedToTheUnitRange)
{
    struct Case
    {
        float given;
        float kept;
    };
    // Above the range 1.5 becomes 1.0, below it -0.2 becomes 0.0, and 0.3 inside it is kept as
    // given.
    const Case cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        audio->setEffectsVolume(c.given);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.kept);
        audio->setBackgroundMusicVolume(c.given);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.kept);
    }
}

TEST_F(SimpleAudioEngineTest, EffectsLoadOnceAndPlayOnTheirOwnSources)
{
    // Both effects loop, so neither can run out while audio is rendered and the states are read.
    const unsigned int first = audio->playEffect("level.wav", true);
    const unsigned int second = audio->playEffect("level.wav", true);
    EXPECT_NE(first, second);
    EXPECT_TRUE(isPlaying(first));
    EXPECT_TRUE(isPlaying(second));
    EXPECT_GT(renderPeak(), 0.1f);

    // One buffer serves both: unloading it stops both.
    audio->unloadEffect("level.wav");
    EXPECT_FALSE(isPlaying(first));
    EXPECT_FALSE(isPlaying(second));

    audio->preloadEffect("tone.ogg");
    // This one does not loop, but the loopback output advances only when rendered and nothing
    // renders from here on, so the states below change through the calls alone.
    const unsigned int effect = audio->playEffect("tone.ogg");
    audio->pauseAllEffects();
    EXPECT_FALSE(isPlaying(effect));
    audio->resumeAllEffects();
    EXPECT_TRUE(isPlaying(effect));
    audio->stopEffect(effect);
    EXPECT_FALSE(isPlaying(effect));
}

// Each refusal names the file and the cause on standard error, once per file and cause.
TEST_F(SimpleAudioEngineTest, SoundsThatDoNotLoadNameTheFileAndTheCauseOnce)
{
    TempFolder folder;
    folder.write("empty.wav", {});
    folder.write("text.wav", toBytes("no RIFF header here, only words"));
    // The lambda runs at once and reads the whole file; the empty braces stand for the
    // end-of-stream iterator.
    const std::vector<uint8_t> ogg = [] {
        std::ifstream in(fixture("tone.ogg"), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    folder.write("tone.wav", ogg);
    struct Case
    {
        const char* name;
        const char* reader;
        // Holds only the start of the cause: two entries break off where a variable detail
        // follows, such as the format number after "0x".
        const char* cause;
        bool isMusic;
    };
    const Case cases[] = {
        {"missing.wav", "sound", "not found", false},
        {"empty.wav", "sound", "empty file", false},
        {"text.wav", "sound", "does not decode: ", false},
        // Another format under a WAV name is refused by the plain reader.
        {"tone.wav", "sound", "not 8- or 16-bit little-endian PCM (format 0x", false},
        {"missing.ogg", "music", "not found", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        const std::string expected =
            std::string("Engine2d: ") + c.reader + ": cannot load \"" + path + "\": " + c.cause;
        // The second attempt has to be refused just like the first, but without a message.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            testing::internal::CaptureStderr();
            if (c.isMusic)
            {
                audio->playBackgroundMusic(path.c_str());
                EXPECT_FALSE(audio->isBackgroundMusicPlaying());
            }
            else
            {
                EXPECT_EQ(audio->playEffect(path.c_str()), platform::kSoundRefused);
            }
            const std::string err = testing::internal::GetCapturedStderr();
            if (attempt == 0)
            {
                // A backward search from position 0 can match only at the start, so this is a
                // prefix test that leaves the rest of the message open.
                EXPECT_EQ(err.rfind(expected, 0), 0u) << err;
                EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            }
            else
            {
                EXPECT_EQ(err, "");
            }
        }
    }
}

TEST_F(SimpleAudioEngineTest, FilesThatDoNotPlayAreRefused)
{
    EXPECT_EQ(audio->playEffect("missing.wav"), platform::kSoundRefused);
    // A file that does not decode is not remembered: each play tries it again.
    EXPECT_EQ(audio->playEffect("tone.ogg.wav"), platform::kSoundRefused);
    EXPECT_EQ(audio->playEffect("tone.ogg.wav"), platform::kSoundRefused);
    EXPECT_EQ(audio->playEffect(nullptr), platform::kSoundRefused);
    audio->playBackgroundMusic("missing.ogg");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, MusicPlaysOnceByDefaultWhileThePlatformLayerLoops)
{
    EXPECT_TRUE(audio->willPlayBackgroundMusic());
    audio->playBackgroundMusic("song.ogg");
    platform::SNLongAudioSource* music =
        platform::SNAudioManager::sharedManager()->getBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(music->getNumberOfLoops(), 0);
    // The facade was given the plain name, so the full path here shows that it resolved the name
    // through the search path.
    EXPECT_EQ(music->getAudioSourceFilePath(), SOUND_FIXTURES "/song.ogg");

    platform::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(SOUND_FIXTURES "/song.ogg");
    // The same channel object now reports -1, endless looping, where the facade had set 0, no
    // repeat after the first pass.
    EXPECT_EQ(music->getNumberOfLoops(), -1);

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, EndReleasesTheWholeStack)
{
    EXPECT_EQ(audio->getClassTypeInfo(),
              engine2d::hashTypeInfoName(typeid(sound::SimpleAudioEngine)));
    audio->playEffect("level.wav", true);
    SimpleAudioEngine::end();
    // The existing... getters are used because sharedManager() would create a new manager and hide
    // a failed release.
    EXPECT_EQ(platform::SNAudioManager::existingManager(), nullptr);
    EXPECT_EQ(platform::SimpleAudioEngine::existingEngine(), nullptr);
    // The facade comes back on the next call, with a new stack.
    audio = SimpleAudioEngine::sharedEngine();
    EXPECT_NE(audio->playEffect("level.wav"), platform::kSoundRefused);
}

} // namespace
} // namespace sound::test
