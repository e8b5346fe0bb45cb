/*
 * Decodes sound files held in memory through libsndfile, which reaches the bytes through callbacks
 * over a MemoryReader. open() checks the channel count and rate before handing out a stream, and
 * the other methods rely on the file it opened. read() counts decoded frames while readRaw()
 * counts stored bytes, and both advance the same file position.
 */
#include "sound/linux/SndfileStream.h"

#include "core/log/SGLog.h"

namespace sound::platform
{

namespace
{

sf_count_t fileLength(void* reader)
{
    return static_cast<MemoryReader*>(reader)->size();
}

sf_count_t seekTo(sf_count_t offset, int whence, void* reader)
{
    return static_cast<MemoryReader*>(reader)->seek(offset, whence);
}

sf_count_t readInto(void* destination, sf_count_t count, void* reader)
{
    // A negative count would turn into a huge size_t in the cast below.
    if (count <= 0)
    {
        return 0;
    }
    return static_cast<sf_count_t>(
        static_cast<MemoryReader*>(reader)->read(destination, static_cast<size_t>(count)));
}

sf_count_t refuseWrite(const void*, sf_count_t, void*)
{
    // The callback table has a slot for writing, but files are opened with SFM_READ; 0 means
    // nothing was written.
    return 0;
}

sf_count_t tellPosition(void* reader)
{
    return static_cast<MemoryReader*>(reader)->tell();
}

// The order is fixed by SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO memoryCallbacks = {fileLength, seekTo, readInto, refuseWrite, tellPosition};

} // namespace

SndfileStream::SndfileStream(engine2d::ByteBuffer bytes)
    : m_bytes(std::move(bytes)), m_reader(m_bytes.data(), m_bytes.size())
{
}

SndfileStream::~SndfileStream()
{
    if (m_file != nullptr)
    {
        sf_close(m_file);
    }
}

std::unique_ptr<SndfileStream> SndfileStream::open(engine2d::ByteBuffer bytes,
                                                   const std::string& fileName)
{
    std::unique_ptr<SndfileStream> stream(new SndfileStream(std::move(bytes)));
    // The library keeps the address of m_reader, so the stream must stay where it was allocated
    // while the file is open.
    stream->m_file =
        sf_open_virtual(&memoryCallbacks, SFM_READ, &stream->m_info, &stream->m_reader);
    if (stream->m_file == nullptr)
    {
        // There is no handle to ask after a failed open; null makes sf_strerror() describe that
        // last failure.
        engine2d::SGLogLoadFailure("sound", fileName,
                                   std::string("does not decode: ") + sf_strerror(nullptr));
        return nullptr;
    }
    if (stream->m_info.channels < 1 || stream->m_info.channels > 2 ||
        stream->m_info.samplerate <= 0)
    {
        engine2d::SGLogLoadFailure("sound", fileName,
                                   std::to_string(stream->m_info.channels) + " channels at " +
                                       std::to_string(stream->m_info.samplerate) +
                                       " Hz; one or two channels only");
        return nullptr;
    }
    return stream;
}

size_t SndfileStream::read(int16_t* frames, size_t frameCount)
{
    // A frame is one sample per channel, so 100 stereo frames fill 200 int16_t values.
    const sf_count_t got = sf_readf_short(m_file, frames, static_cast<sf_count_t>(frameCount));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

size_t SndfileStream::readRaw(uint8_t* bytes, size_t count)
{
    const sf_count_t got = sf_read_raw(m_file, bytes, static_cast<sf_count_t>(count));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

bool SndfileStream::rewind()
{
    return sf_seek(m_file, 0, SEEK_SET) == 0;
}

} // namespace sound::platform
