// The file readers of the decoding entry points: the sound-file library for WAV and most
// formats, the MPEG decoder library for MP3.
#include "core/log/SGLog.h"
#include "sound/linux/Mpg123Stream.h"
#include "sound/linux/SndfileStream.h"
#include "sound/platform/AudioDevice.h"
#include "sound/platform/audio_decoding.h"

#include <cstdio>
#include <string>
#include <utility>

namespace sound::platform
{

namespace
{

// Both readers call this when the next chunk would pass the limit and then return false, so an
// overlong file yields no shortened sound.
void logTooLong(const std::string& fileName)
{
    engine2d::SGLogLoadFailure("sound", fileName,
                               "decodes to more than " + std::to_string(kMaxDecodedBytes) +
                                   " bytes");
}

// The choice rests on the name alone: "wav" or no extension gives the plain reader, and any other
// extension the general one.
bool isPlainReaderName(const std::string& fileName)
{
    const std::string extension = fileExtension(fileName);
    return extension.empty() || extension == "wav";
}

// The plain reader: linear PCM of 8 or 16 bits, little-endian, one or two channels, kept as
// the file stores it.
bool decodePlain(engine2d::ByteBuffer bytes, const std::string& fileName, DecodedAudio& decoded)
{
    std::unique_ptr<SndfileStream> stream = SndfileStream::open(std::move(bytes), fileName);
    if (stream == nullptr)
    {
        return false;
    }
    const SF_INFO& info = stream->getInfo();
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    const bool isWave = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX;
    const bool is8Bit = subtype == SF_FORMAT_PCM_U8;
    const bool is16Bit = subtype == SF_FORMAT_PCM_16;
    // A WAV file with 24-bit samples fails here with format 0x10003 in the log; the general reader
    // is not tried in its place.
    if (!isWave || (info.format & SF_FORMAT_ENDMASK) == SF_ENDIAN_BIG || !(is8Bit || is16Bit))
    {
        char format[16];
        std::snprintf(format, sizeof format, "0x%x", static_cast<unsigned>(info.format));
        engine2d::SGLogLoadFailure("sound", fileName,
                                   std::string("not 8- or 16-bit little-endian PCM (format ") +
                                       format + ")");
        return false;
    }
    std::vector<uint8_t> pcm;
    uint8_t chunk[16384];
    size_t got = 0;
    while ((got = stream->readRaw(chunk, sizeof chunk)) > 0)
    {
        // The check comes before the insert, so the vector never grows past the limit; a sound of
        // exactly kMaxDecodedBytes still passes.
        if (pcm.size() + got > kMaxDecodedBytes)
        {
            logTooLong(fileName);
            return false;
        }
        pcm.insert(pcm.end(), chunk, chunk + got);
    }
    const size_t frameBytes = static_cast<size_t>(info.channels) * (is16Bit ? 2 : 1);
    // Raw reads count bytes, not frames, so a cut file can end inside a frame. With 16-bit stereo
    // a frame is 4 bytes, and 1003 bytes are trimmed to 1000.
    pcm.resize(pcm.size() - pcm.size() % frameBytes);
    // The layout values are consecutive, so the sum picks one: 16-bit stereo gives 0x1100 + 2 + 1
    // = 0x1103, kFormatStereo16.
    decoded.format = kFormatMono8 + (info.channels == 2 ? 2 : 0) + (is16Bit ? 1 : 0);
    decoded.rateHz = info.samplerate;
    decoded.pcm = std::move(pcm);
    return true;
}

// The general reader: everything the stream gives, as 16-bit PCM.
bool decodeGeneral(engine2d::ByteBuffer bytes, const std::string& fileName,
                   DecodedAudio& decoded)
{
    std::unique_ptr<AudioStream> stream = AudioStream::open(std::move(bytes), fileName);
    if (stream == nullptr)
    {
        return false;
    }
    const size_t channels = static_cast<size_t>(stream->getChannelCount());
    std::vector<uint8_t> pcm;
    int16_t chunk[8192];
    // The stream counts in frames, so the sample array is shared out among the channels: 4096
    // frames for stereo, 1365 for six channels. It relies on a channel count of at least one.
    const size_t chunkFrames = 8192 / channels;
    size_t frames = 0;
    while ((frames = stream->read(chunk, chunkFrames)) > 0)
    {
        // A full stereo chunk is 4096 * 2 * 2 = 16384 bytes.
        const size_t size = frames * channels * sizeof(int16_t);
        if (pcm.size() + size > kMaxDecodedBytes)
        {
            logTooLong(fileName);
            return false;
        }
        const auto* begin = reinterpret_cast<const uint8_t*>(chunk);
        pcm.insert(pcm.end(), begin, begin + size);
    }
    // A file can open well and still give no frames; that counts as a failure with its own log
    // line.
    if (pcm.empty())
    {
        engine2d::SGLogLoadFailure("sound", fileName, "holds no audio frames");
        return false;
    }
    decoded.format = stream->getFormat();
    decoded.rateHz = stream->getRateHz();
    decoded.pcm = std::move(pcm);
    return true;
}

} // namespace

// Only the name decides which library gets the bytes. The caller owns the stream and reads it
// piece by piece, as decodeGeneral does to the end.
std::unique_ptr<AudioStream> AudioStream::open(engine2d::ByteBuffer bytes,
                                               const std::string& fileName)
{
    if (fileExtension(fileName) == "mp3")
    {
        return Mpg123Stream::open(std::move(bytes), fileName);
    }
    return SndfileStream::open(std::move(bytes), fileName);
}

// Decodes a whole sound at once. The result is written only after a reader has succeeded, so on
// false the caller's DecodedAudio is as it was.
bool decodeAudioData(engine2d::ByteBuffer bytes, const std::string& fileName,
                     DecodedAudio& decoded)
{
    if (bytes.empty())
    {
        engine2d::SGLogLoadFailure("sound", fileName, "empty file");
        return false;
    }
    if (isPlainReaderName(fileName))
    {
        return decodePlain(std::move(bytes), fileName, decoded);
    }
    return decodeGeneral(std::move(bytes), fileName, decoded);
}

} // namespace sound::platform
