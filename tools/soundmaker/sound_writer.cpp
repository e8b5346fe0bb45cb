/*
 * Synthesizes tones as float samples and stores them through libsndfile. The two folder functions
 * fill in ToneSpec values and hand each one to writeTone, which picks the container and sample
 * format from the path, computes the wave and writes it in one call. The first failure stops a
 * set, leaving its message in the error string and earlier files on disk. The folder must already
 * exist; the tool's main creates it.
 */
#include "soundmaker/sound_writer.h"

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace soundmaker
{

namespace
{

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the tail.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int formatForPath(const std::string& path)
{
    if (endsWith(path, ".ogg"))
    {
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    if (endsWith(path, ".flac"))
    {
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    }
    if (endsWith(path, ".mp3"))
    {
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    // Reached only after the compressed extensions, so the marker affects WAV output alone. Any
    // unrecognized extension also ends up as WAV.
    if (path.find("-8bit") != std::string::npos)
    {
        return SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
    }
    return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
}

} // namespace

bool writeTone(const std::string& path, const ToneSpec& spec, std::string& error)
{
    SF_INFO info{};
    info.samplerate = spec.rateHz;
    info.channels = spec.channels;
    info.format = formatForPath(path);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
    {
        // No handle exists after a failed open, so the library's error is asked for with a null
        // one.
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    // The cast drops a partial frame: 0.25 s at 22050 Hz is 5512.5, giving 5512 frames.
    const auto frameCount = static_cast<size_t>(spec.seconds * spec.rateHz);
    std::vector<float> samples(frameCount * static_cast<size_t>(spec.channels));
    const double pi = std::acos(-1.0);
    for (size_t frame = 0; frame < frameCount; ++frame)
    {
        const double t = static_cast<double>(frame) / spec.rateHz;
        double value = spec.frequencyHz > 0.0 ? std::sin(2.0 * pi * spec.frequencyHz * t) : 1.0;
        value *= spec.amplitude;
        if (spec.isDecaying)
        {
            // Linear fade that starts at full level and ends one step above zero: with 4 frames
            // the factors are 1, 0.75, 0.5 and 0.25.
            value *= 1.0 - static_cast<double>(frame) / static_cast<double>(frameCount);
        }
        for (int channel = 0; channel < spec.channels; ++channel)
        {
            // Samples are interleaved and each channel gets the same value: stereo frame 3 fills
            // indexes 6 and 7.
            samples[frame * spec.channels + channel] = static_cast<float>(value);
        }
    }
    // This call counts frames, not single floats, so the result is compared with frameCount
    // whatever the channel count.
    const sf_count_t written =
        sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frameCount));
    sf_close(file);
    if (written != static_cast<sf_count_t>(frameCount))
    {
        error = path + ": wrote " + std::to_string(written) + " of " + std::to_string(frameCount) +
                " frames";
        return false;
    }
    return true;
}

bool writeTestSounds(const std::string& folder, std::string& error)
{
    struct Named
    {
        const char* name;
        ToneSpec spec;
    };
    // One second of 16-bit stereo at 44100 Hz is 176,400 bytes.
    ToneSpec stereo;
    stereo.seconds = 1.0;
    stereo.channels = 2;
    ToneSpec level;
    level.frequencyHz = 0.0;
    level.amplitude = 0.5;
    level.seconds = 1.0;
    ToneSpec shortMono;
    shortMono.seconds = 0.25;
    shortMono.rateHz = 22050;
    ToneSpec song;
    song.seconds = 2.0;
    song.channels = 2;
    // The names matter as much as the specs, since extension and "-8bit" choose the encoding:
    // shortMono becomes four files in four formats.
    const Named sounds[] = {
        {"stereo.wav", stereo},  {"level.wav", level},     {"mono-8bit.wav", shortMono},
        {"tone.ogg", shortMono}, {"tone.flac", shortMono}, {"tone.mp3", shortMono},
        {"song.ogg", song},      {"song.mp3", song},
    };
    for (const Named& sound : sounds)
    {
        if (!writeTone(folder + "/" + sound.name, sound.spec, error))
        {
            return false;
        }
    }
    return true;
}

bool writeSampleSounds(const std::string& folder, std::string& error)
{
    ToneSpec pick;
    pick.seconds = 0.12;
    pick.frequencyHz = 880.0;
    pick.amplitude = 0.6;
    pick.isDecaying = true;
    ToneSpec music;
    music.seconds = 4.0;
    music.frequencyHz = 220.0;
    music.amplitude = 0.25;
    music.channels = 2;
    return writeTone(folder + "/card_pick.wav", pick, error) &&
           writeTone(folder + "/table_music.ogg", music, error);
}

} // namespace soundmaker
