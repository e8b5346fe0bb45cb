/*
 * Checks how whole audio files held in memory are decoded to PCM, and how a stream reads and
 * rewinds. Fixture bytes are read from disk, copied into a ByteBuffer and passed on with a name.
 * The extension of that name, and not the content, chooses the reader, so the tests vary names and
 * bytes separately. Failed decodes are checked for leaving the output empty as well as for
 * returning false.
 */
#include "sound/platform/AudioDevice.h"
#include "sound/platform/audio_decoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace sound::platform
{
namespace
{

// A file that cannot be opened gives an empty vector and no error.
std::vector<uint8_t> readFixture(const std::string& name)
{
    std::ifstream file(std::string(SOUND_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

engine2d::ByteBuffer bufferOf(const std::vector<uint8_t>& bytes)
{
    return engine2d::ByteBuffer::copyOf(bytes.data(), bytes.size());
}

TEST(AudioDecoding, DecodesEachFormatToItsLayout)
{
    struct Case
    {
        const char* file;
        const char* nameGiven;
        int format;
        int rateHz;
        size_t minBytes;
        size_t maxBytes;
    };
    // Sizes are in bytes. One second of 16-bit stereo at 44100 Hz is 44100 * 4 = 176400. A quarter
    // second at 22050 Hz is 5512 whole samples, which take 5512 bytes in 8 bits and 11024 in 16
    // bits.
    const Case cases[] = {
        {"stereo.wav", "stereo.wav", kFormatStereo16, 44100, 176400, 176400},
        {"mono-8bit.wav", "mono-8bit.WAV", kFormatMono8, 22050, 5512, 5512},
        // The plain reader also takes a name without extension.
        {"stereo.wav", "stereo", kFormatStereo16, 44100, 176400, 176400},
        // Compressed formats: 16-bit out; lossy coders may pad the last block.
        {"tone.ogg", "tone.ogg", kFormatMono16, 22050, 11024, 11024 + 4096},
        {"tone.flac", "tone.flac", kFormatMono16, 22050, 11024, 11024},
        {"tone.mp3", "tone.mp3", kFormatMono16, 22050, 11024, 11024 + 8192},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nameGiven);
        const std::vector<uint8_t> bytes = readFixture(c.file);
        // Stops at an unreadable fixture, which would otherwise look like a decoder failure.
        ASSERT_FALSE(bytes.empty());
        DecodedAudio decoded;
        ASSERT_TRUE(decodeAudioData(bufferOf(bytes), c.nameGiven, decoded));
        EXPECT_EQ(decoded.format, c.format);
        EXPECT_EQ(decoded.rateHz, c.rateHz);
        EXPECT_GE(decoded.pcm.size(), c.minBytes);
        EXPECT_LE(decoded.pcm.size(), c.maxBytes);
    }
}

TEST(AudioDecoding, TheExtensionPicksTheReader)
{
    // An OGG file named .wav goes to the plain reader, which takes PCM only; named .caf it
    // goes to the general reader, which reads any format the library knows.
    const std::vector<uint8_t> ogg = readFixture("tone.ogg");
    // The same object serves both calls, so the second one also shows that a failed decode does
    // not spoil the output for the next.
    DecodedAudio decoded;
    EXPECT_FALSE(decodeAudioData(bufferOf(ogg), "tone.wav", decoded));
    EXPECT_TRUE(decoded.pcm.empty());
    EXPECT_TRUE(decodeAudioData(bufferOf(ogg), "tone.caf", decoded));
    // A WAV named .mp3 goes to the MPEG decoder and is not taken for MPEG audio.
    const std::vector<uint8_t> wav = readFixture("level.wav");
    DecodedAudio fromMpeg;
    EXPECT_FALSE(decodeAudioData(bufferOf(wav), "level.mp3", fromMpeg));
}

TEST(AudioDecoding, DamagedDataFailsWithoutOutput)
{
    std::vector<uint8_t> wav = readFixture("stereo.wav");
    // 20 bytes cannot hold a usable WAV: the RIFF header takes 12, and a format chunk needs at
    // least 24 more.
    const std::vector<uint8_t> cut(wav.begin(), wav.begin() + 20);
    std::vector<uint8_t> bigEndian = wav;
    bigEndian[3] = 'X'; // "RIFX": the big-endian variant
    const std::vector<uint8_t> noise(4000, 0x5a);
    struct Case
    {
        const char* name;
        const std::vector<uint8_t>* bytes;
    };
    const Case cases[] = {{"cut.wav", &cut},
                          {"rifx.wav", &bigEndian},
                          {"noise.ogg", &noise},
                          {"noise.mp3", &noise},
                          {"cut.flac", &cut}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DecodedAudio decoded;
        EXPECT_FALSE(decodeAudioData(bufferOf(*c.bytes), c.name, decoded));
        EXPECT_TRUE(decoded.pcm.empty());
        // A format of 0 shows that no layout was reported for data that could not be decoded.
        EXPECT_EQ(decoded.format, 0);
    }
    DecodedAudio empty;
    EXPECT_FALSE(decodeAudioData(engine2d::ByteBuffer(), "none.wav", empty));
}

TEST(AudioDecoding, StreamsRewindToTheFirstFrame)
{
    for (const char* name : {"song.ogg", "song.mp3"})
    {
        SCOPED_TRACE(name);
        std::unique_ptr<AudioStream> stream =
            AudioStream::open(bufferOf(readFixture(name)), name);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->getFormat(), kFormatStereo16);
        // read() counts frames, and a stereo frame is two samples, hence 2 * 4096 values for 4096
        // frames.
        std::vector<int16_t> first(2 * 4096), again(2 * 4096);
        size_t total = stream->read(first.data(), 4096);
        ASSERT_EQ(total, 4096u);
        std::vector<int16_t> rest(2 * 4096);
        size_t got = 0;
        // Reads to the end, where read() returns 0, so that the rewind starts from a finished
        // stream and not from the middle.
        while ((got = stream->read(rest.data(), 4096)) > 0)
        {
            total += got;
        }
        EXPECT_GE(total, 88200u);
        ASSERT_TRUE(stream->rewind());
        ASSERT_EQ(stream->read(again.data(), 4096), 4096u);
        // Comparing every sample catches a rewind that lands a little off the start or keeps
        // decoder state from the end.
        EXPECT_EQ(first, again);
    }
}

} // namespace
} // namespace sound::platform
