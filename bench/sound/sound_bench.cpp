// The sound stack's hot paths: mixing many effects at once, and decoding a song.
#include "sound/linux/OpenALLoopbackDevice.h"
#include "sound/platform/SNSoundEngine.h"
#include "sound/platform/audio_decoding.h"
#include "soundmaker/sound_writer.h"
#include "support/temporary_paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{

using namespace sound::platform;

// 32 looping effects (all the sources) mixed by the loopback output, one 60 Hz frame of
// 735 stereo frames per iteration.
void BM_Mix32EffectsPerFrame(benchmark::State& state)
{
    OpenALLoopbackDevice* loopback = nullptr;
    SNSoundEngine::setAudioDeviceFactory(
        [&loopback]
        {
            auto device = std::make_unique<OpenALLoopbackDevice>();
            loopback = device.get();
            return device;
        });
    SNSoundEngine* engine = SNSoundEngine::create();
    std::vector<int16_t> pcm(44100);
    for (size_t i = 0; i < pcm.size(); ++i)
    {
        pcm[i] = static_cast<int16_t>((i * 97) % 20000 - 10000);
    }
    engine->loadBufferFromData(0, pcm.data(), kFormatMono16, static_cast<int>(pcm.size() * 2),
                               44100);
    for (int i = 0; i < 32; ++i)
    {
        engine->playSound(0, 0, 1.0f + i * 0.01f, (i % 3) - 1.0f, 0.5f, true);
    }
    for (auto _ : state)
    {
        std::vector<float> mixed = loopback->render(735);
        benchmark::DoNotOptimize(mixed.data());
    }
    state.SetItemsProcessed(state.iterations() * 735);
    engine->release();
    SNSoundEngine::setAudioDeviceFactory(nullptr);
}
BENCHMARK(BM_Mix32EffectsPerFrame)->Unit(benchmark::kMicrosecond);

// A three-minute stereo MP3, written once by the fixture tool, decoded to PCM per iteration.
void BM_DecodeThreeMinuteMp3(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    {
        // A file of this run's own: runs at the same time each write theirs.
        const engine2d::TemporaryFile song("engine2d_bench_song_", ".mp3");
        soundmaker::ToneSpec tone;
        tone.seconds = 180.0;
        tone.channels = 2;
        std::string error = "cannot make a temporary file";
        if (song.getPath().empty() || !soundmaker::writeTone(song.getPath(), tone, error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        std::ifstream file(song.getPath(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    for (auto _ : state)
    {
        DecodedAudio decoded;
        if (!decodeAudioData(engine2d::ByteBuffer::copyOf(bytes.data(), bytes.size()), "song.mp3",
                             decoded))
        {
            state.SkipWithError("the song does not decode");
            return;
        }
        benchmark::DoNotOptimize(decoded.pcm.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeThreeMinuteMp3)->Unit(benchmark::kMillisecond);

} // namespace
