#pragma once

#include "core/file_io/ByteBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sound::platform
{

// PCM decoded from a sound file, ready for a mixer buffer.
struct DecodedAudio
{
    std::vector<uint8_t> pcm;
    int format = 0;
    int rateHz = 0;
};

// Decoded PCM beyond this many bytes is refused, so a forged header cannot make us allocate
// without bound; long music is streamed instead.
constexpr size_t kMaxDecodedBytes = size_t(64) << 20;

// Decodes a whole sound file held in memory, read where it lies (the buffer is taken over, not
// copied). The file name's extension picks the reader: "wav" (in any case) and no extension
// take the plain reader, which keeps 8- and 16-bit little-endian linear PCM of one or two
// channels as it is; every other extension takes the general reader ("mp3" through the MPEG
// decoder, the rest through the sound-file library), which gives 16-bit PCM of one or two
// channels. False, with a log line naming the file, when the data does not decode; `decoded`
// is then untouched.
bool decodeAudioData(engine2d::ByteBuffer bytes, const std::string& fileName,
                     DecodedAudio& decoded);

// Reads the file through the file utilities (so paks are searched) and decodes it.
bool decodeAudioFile(const std::string& path, DecodedAudio& decoded);

// A sound file decoded piece by piece into 16-bit PCM, for music. Owns the file's bytes it
// reads from. One thread at a time.
class AudioStream
{
public:
    virtual ~AudioStream() = default;

    // The stream for a file in memory, chosen by extension as decodeAudioData chooses; null,
    // with a log line, when it cannot be read or has more than two channels.
    static std::unique_ptr<AudioStream> open(engine2d::ByteBuffer bytes,
                                             const std::string& fileName);

    virtual int getChannelCount() const = 0;
    virtual int getRateHz() const = 0;
    // Up to frameCount frames into `frames` (interleaved); 0 at the end or on an error.
    virtual size_t read(int16_t* frames, size_t frameCount) = 0;
    // Back to the first frame; false when the reader cannot seek.
    virtual bool rewind() = 0;

    int getFormat() const;
};

// Lower-case extension of a file name without the dot; empty when there is none.
std::string fileExtension(const std::string& fileName);

} // namespace sound::platform
