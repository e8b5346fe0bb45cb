#pragma once

#include "core/base/SGObject.h"
#include "sound/platform/SNAudioInterruptProtocol.h"

#include <cstdint>

namespace sound::platform
{

class SNSoundEngine;

// Direct control of one mixer source reserved from a sound engine's group (see
// SNSoundEngine::soundSourceForSound). The source returns to its group's rotation when this
// object is destroyed. Each property reads or writes the mixer and keeps its error in
// getLastError. Main thread.
class SNSoundSource : public engine2d::SGObject, public SNAudioInterruptProtocol
{
public:
    SNSoundSource(uint32_t sourceId, uint32_t sourceIndex, SNSoundEngine* engine);
    ~SNSoundSource() override;

    // True when the mixer reported no error; play is refused at once while disabled.
    bool play();
    bool pause();
    bool stop();
    bool rewind();

    float getPitch();
    void setPitch(float pitch);
    // While muted the gain is only remembered.
    float getGain();
    void setGain(float gain);
    float getPan();
    void setPan(float pan);
    bool isLooping();
    void setLooping(bool isLooping);
    bool isPlaying();
    int getSoundId() const;
    // Attaches the engine's buffer of that id.
    void setSoundId(int soundId);
    // The attached buffer's duration; -1 when there is none.
    float getDurationInSeconds();
    int getLastError() const;

    bool isMute() const override;
    void setMute(bool mute) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;

    uint32_t getSourceId() const;
    uint32_t getSourceIndex() const;

private:
    friend class SNSoundEngine;

    // The engine is going away: every later call does nothing.
    void detachFromEngine();
    bool finish(bool isPlayCall);

    uint32_t m_sourceId;
    uint32_t m_sourceIndex;
    SNSoundEngine* m_engine;
    int m_soundId = -1;
    float m_preMuteGain = 1.0f;
    bool m_enabled = true;
    bool m_mute = false;
    int m_lastError = 0;
};

} // namespace sound::platform
