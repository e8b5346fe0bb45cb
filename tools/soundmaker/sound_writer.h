#pragma once

#include <string>

namespace soundmaker
{

// What one generated sound holds: a sine tone (or, with a zero frequency, a constant level)
// at the given peak amplitude (0 to 1).
struct ToneSpec
{
    double seconds = 0.5;
    double frequencyHz = 440.0;
    double amplitude = 0.5;
    int rateHz = 44100;
    int channels = 1;
    // Falls off to silence over the tone: a picked card's click.
    bool isDecaying = false;
};

// Writes the tone in the format the file name's extension names: "wav" (16-bit PCM, or 8-bit
// with "-8bit" in the name), "ogg" (Vorbis), "flac" or "mp3" (MPEG layer III). False with a
// message in `error` when the sound-file library refuses.
bool writeTone(const std::string& path, const ToneSpec& spec, std::string& error);

// The test fixtures and the sample's sounds, by name, into a folder.
bool writeTestSounds(const std::string& folder, std::string& error);
bool writeSampleSounds(const std::string& folder, std::string& error);

} // namespace soundmaker
