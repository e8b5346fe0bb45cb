#pragma once

#include "core/file_io/ByteBuffer.h"
#include "sound/linux/memory_reader.h"
#include "sound/platform/audio_decoding.h"

#include <sndfile.h>

namespace sound::platform
{

// A sound file in memory read through the sound-file library (WAV, OGG, FLAC, CAF, AIFF...).
class SndfileStream : public AudioStream
{
public:
    ~SndfileStream() override;

    // Null, with a log line, when the library does not recognise the bytes.
    static std::unique_ptr<SndfileStream> open(engine2d::ByteBuffer bytes,
                                               const std::string& fileName);

    int getChannelCount() const override
    {
        return m_info.channels;
    }

    int getRateHz() const override
    {
        return m_info.samplerate;
    }

    size_t read(int16_t* frames, size_t frameCount) override;
    bool rewind() override;

    // The raw bytes of the audio data as the file stores them; 0 at the end.
    size_t readRaw(uint8_t* bytes, size_t count);

    const SF_INFO& getInfo() const
    {
        return m_info;
    }

private:
    explicit SndfileStream(engine2d::ByteBuffer bytes);

    engine2d::ByteBuffer m_bytes;
    MemoryReader m_reader;
    SF_INFO m_info{};
    SNDFILE* m_file = nullptr;
};

} // namespace sound::platform
