#pragma once

#include <memory>
#include <string>

namespace sound::platform
{

enum class AudioSessionCategory
{
    kAmbient,
    kSoloAmbient,
    kPlayback,
    kPlayAndRecord,
};

// Option of the play-and-record category: play through the speaker.
constexpr int kAudioSessionDefaultToSpeaker = 8;

// How the program's audio stands with the rest of the machine's: a category, active or not,
// whether other audio plays, the output route. Main thread.
class AudioSession
{
public:
    virtual ~AudioSession() = default;

    // False when the machine refuses the category.
    virtual bool setCategory(AudioSessionCategory category, int options) = 0;
    // False when the machine refuses the change.
    virtual bool setActive(bool isActive) = 0;
    virtual bool isOtherAudioPlaying() = 0;
    // The name of the output route; empty when there is none.
    virtual std::string getCurrentRoute() = 0;
};

// The machine's session; defined by the platform's backend.
std::unique_ptr<AudioSession> createPlatformAudioSession();

} // namespace sound::platform
