/*
 * Decodes an MPEG file held in memory through libmpg123, which pulls the compressed bytes from a
 * MemoryReader by callbacks. open() makes the decoder, limits its output to 16-bit mono or stereo,
 * learns the rate and channel count from the stream, then pins the output to them. read() and
 * rewind() use the decoder unchecked and rely on open() having succeeded.
 */
#include "sound/linux/Mpg123Stream.h"

#include "core/log/SGLog.h"

namespace sound::platform
{

namespace
{

ssize_t readInto(void* reader, void* destination, size_t count)
{
    return static_cast<ssize_t>(static_cast<MemoryReader*>(reader)->read(destination, count));
}

off_t seekTo(void* reader, off_t offset, int whence)
{
    return static_cast<off_t>(static_cast<MemoryReader*>(reader)->seek(offset, whence));
}

bool initialiseLibrary()
{
    // The static runs mpg123_init() once per process and keeps the answer, so a failed
    // initialisation is not tried again.
    static const bool isReady = mpg123_init() == MPG123_OK;
    return isReady;
}

} // namespace

// The reader is built over m_bytes, not over the parameter, which has been moved from by then.
// This needs m_bytes to stay declared before m_reader, because members are initialised in
// declaration order.
Mpg123Stream::Mpg123Stream(engine2d::ByteBuffer bytes)
    : m_bytes(std::move(bytes)), m_reader(m_bytes.data(), m_bytes.size())
{
}

Mpg123Stream::~Mpg123Stream()
{
    // The decoder is null when open() could not make one; the other failures in open() also end
    // here and free it.
    if (m_decoder != nullptr)
    {
        mpg123_close(m_decoder);
        mpg123_delete(m_decoder);
    }
}

std::unique_ptr<Mpg123Stream> Mpg123Stream::open(engine2d::ByteBuffer bytes,
                                                 const std::string& fileName)
{
    int error = MPG123_OK;
    std::unique_ptr<Mpg123Stream> stream(new Mpg123Stream(std::move(bytes)));
    if (initialiseLibrary())
    {
        stream->m_decoder = mpg123_new(nullptr, &error);
    }
    if (stream->m_decoder == nullptr)
    {
        engine2d::SGLogError("sound: %s: the MPEG decoder cannot be made (%d)", fileName.c_str(),
                              error);
        return nullptr;
    }
    mpg123_handle* decoder = stream->m_decoder;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every rate, one or two channels, always signed 16-bit: the layout mixer buffers take.
    mpg123_format_none(decoder);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
    {
        mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    int encoding = 0;
    // The order matters: the callbacks must be in place before the handle is opened, and the
    // format can be asked for only after that. The chain stops at the first failure, so
    // mpg123_strerror() describes that one.
    if (mpg123_replace_reader_handle(decoder, readInto, seekTo, nullptr) != MPG123_OK ||
        mpg123_open_handle(decoder, &stream->m_reader) != MPG123_OK ||
        mpg123_getformat(decoder, &stream->m_rateHz, &stream->m_channelCount, &encoding) !=
            MPG123_OK)
    {
        engine2d::SGLogLoadFailure("sound", fileName,
                                   std::string("does not decode as MPEG audio: ") +
                                       mpg123_strerror(decoder));
        return nullptr;
    }
    if (stream->m_channelCount < 1 || stream->m_channelCount > 2 || stream->m_rateHz <= 0 ||
        encoding != MPG123_ENC_SIGNED_16)
    {
        engine2d::SGLogLoadFailure("sound", fileName,
                                   "unexpected MPEG output (" +
                                       std::to_string(stream->m_channelCount) + " channels, " +
                                       std::to_string(stream->m_rateHz) + " Hz)");
        return nullptr;
    }
    // The output layout is fixed from here on, whatever later frames say.
    mpg123_format_none(decoder);
    mpg123_format(decoder, stream->m_rateHz, stream->m_channelCount, MPG123_ENC_SIGNED_16);
    return stream;
}

size_t Mpg123Stream::read(int16_t* frames, size_t frameCount)
{
    // A stereo frame takes 4 bytes, so a request for 1024 frames asks the decoder for 4096 bytes.
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(m_channelCount);
    const size_t wanted = frameCount * frameBytes;
    auto* out = reinterpret_cast<unsigned char*>(frames);
    size_t total = 0;
    while (total < wanted)
    {
        size_t done = 0;
        const int result = mpg123_read(m_decoder, out + total, wanted - total, &done);
        // Counted before the result is examined, because the call that reports the end of the
        // stream may also deliver the last bytes.
        total += done;
        // A format notice is not an end and can come with no data, so it must be handled before
        // the check for done == 0.
        if (result == MPG123_NEW_FORMAT)
        {
            continue;
        }
        if (result != MPG123_OK || done == 0)
        {
            break;
        }
    }
    return total / frameBytes;
}

bool Mpg123Stream::rewind()
{
    return mpg123_seek(m_decoder, 0, SEEK_SET) >= 0;
}

} // namespace sound::platform
