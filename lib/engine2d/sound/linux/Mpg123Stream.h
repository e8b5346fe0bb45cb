#pragma once

#include "core/file_io/ByteBuffer.h"
#include "sound/linux/memory_reader.h"
#include "sound/platform/audio_decoding.h"

#include <mpg123.h>

namespace sound::platform
{

// An MPEG audio file (MP3) in memory, decoded to 16-bit PCM by the MPEG decoder library.
class Mpg123Stream : public AudioStream
{
public:
    ~Mpg123Stream() override;

    // Null, with a log line, when no MPEG frames can be found in the bytes.
    static std::unique_ptr<Mpg123Stream> open(engine2d::ByteBuffer bytes,
                                              const std::string& fileName);

    int getChannelCount() const override
    {
        return m_channelCount;
    }

    int getRateHz() const override
    {
        return static_cast<int>(m_rateHz);
    }

    size_t read(int16_t* frames, size_t frameCount) override;
    bool rewind() override;

private:
    explicit Mpg123Stream(engine2d::ByteBuffer bytes);

    engine2d::ByteBuffer m_bytes;
    MemoryReader m_reader;
    mpg123_handle* m_decoder = nullptr;
    long m_rateHz = 0;
    int m_channelCount = 0;
};

} // namespace sound::platform
