#pragma once

#include "core/actions/SGActionInstant.h"

#include <string>

namespace engine2d::extension
{

// Plays a sound file once, without looping, through the engine's audio when it runs: the
// sound keyframes of a sequence. The pitch, pan and gain are kept and copied but the audio
// engine plays every effect at its normal pitch, pan and gain.
class SGBSoundEffect : public SGActionInstant
{
public:
    // Autoreleased.
    static SGBSoundEffect* create(const std::string& soundFile, float pitch, float pan,
                                  float gain);
    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;

    const std::string& getSoundFile() const;
    float getPitch() const;
    float getPan() const;
    float getGain() const;

private:
    std::string m_soundFile;
    float m_pitch = 1.0f;
    float m_pan = 0.0f;
    float m_gain = 1.0f;
};

} // namespace engine2d::extension
