// Decodes arbitrary bytes as a sound file. The first byte picks the file name's extension, so
// every reader (plain WAV, the sound-file library's formats, the MPEG decoder) sees the rest.
#include "quiet_log.h"
#include "sound/platform/AudioDevice.h"
#include "sound/platform/audio_decoding.h"

#include <cstddef>
#include <cstdint>

namespace
{

const char* const kNames[] = {"fuzz.wav", "fuzz.ogg", "fuzz.mp3", "fuzz.flac", "fuzz", "fuzz.caf"};

int bytesPerFrame(int format)
{
    using namespace sound::platform;
    switch (format)
    {
    case kFormatMono8:
        return 1;
    case kFormatMono16:
    case kFormatStereo8:
        return 2;
    case kFormatStereo16:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// The sound-file library's OGG reader loses its Vorbis set-up record (about 6 KB) when it
// refuses a damaged stream while opening it; that leak is the library's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:vorbis_info_init\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
    {
        return 0;
    }
    const char* name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
    sound::platform::DecodedAudio decoded;
    if (!sound::platform::decodeAudioData(engine2d::ByteBuffer::copyOf(data + 1, size - 1), name,
                                          decoded))
    {
        if (!decoded.pcm.empty() || decoded.format != 0)
        {
            __builtin_trap();
        }
        return 0;
    }
    // A decoded sound is whole frames of a mixer layout, within the cap.
    const int frameBytes = bytesPerFrame(decoded.format);
    if (frameBytes == 0 || decoded.rateHz <= 0 || decoded.pcm.size() % frameBytes != 0 ||
        decoded.pcm.size() > sound::platform::kMaxDecodedBytes)
    {
        __builtin_trap();
    }
    return 0;
}
