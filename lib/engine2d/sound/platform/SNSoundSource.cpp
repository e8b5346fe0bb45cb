/*
 * Controls one device source that the engine has reserved, passing playback calls and settings on
 * to the engine's audio device. The engine creates the object with its slot locked, and the
 * destructor gives the slot back. If the engine goes first it calls detachFromEngine, after which
 * m_engine is null, playback calls return false and most getters return fixed defaults. Playback
 * calls clear the pending device error beforehand and read it through finish, while the setters
 * only store what they find afterwards in m_lastError.
 */
#include "sound/platform/SNSoundSource.h"

#include "core/notification/SGNotificationCenter.h"
#include "sound/platform/SNSoundEngine.h"
#include "sound/platform/sound_notifications.h"

namespace sound::platform
{

SNSoundSource::SNSoundSource(uint32_t sourceId, uint32_t sourceIndex, SNSoundEngine* engine)
    : m_sourceId(sourceId), m_sourceIndex(sourceIndex), m_engine(engine)
{
}

SNSoundSource::~SNSoundSource()
{
    if (m_engine != nullptr)
    {
        m_engine->soundSourcePreRelease(this);
    }
}

// Must not call back into the engine, whose destructor is walking its list of live sources at this
// point.
void SNSoundSource::detachFromEngine()
{
    m_engine = nullptr;
}

// Callers must have checked m_engine. Only a play reports a lost context; a failed pause, stop or
// rewind shows just in the result and m_lastError.
bool SNSoundSource::finish(bool isPlayCall)
{
    AudioDevice* device = m_engine->getAudioDevice();
    m_lastError = device->takeError();
    if (m_lastError != 0 && isPlayCall && !device->isContextCurrent())
    {
        engine2d::SGNotificationCenter::sharedNotificationCenter()->postNotification(
            kBadAlContextNotification, nullptr);
    }
    return m_lastError == 0;
}

bool SNSoundSource::play()
{
    if (!m_enabled || m_engine == nullptr)
    {
        return false;
    }
    // Clears what earlier calls left behind, so finish reports on this play alone.
    m_engine->getAudioDevice()->takeError();
    m_engine->getAudioDevice()->playSource(m_sourceId);
    return finish(true);
}

bool SNSoundSource::pause()
{
    if (m_engine == nullptr)
    {
        return false;
    }
    m_engine->getAudioDevice()->takeError();
    m_engine->getAudioDevice()->pauseSource(m_sourceId);
    return finish(false);
}

bool SNSoundSource::stop()
{
    if (m_engine == nullptr)
    {
        return false;
    }
    m_engine->getAudioDevice()->takeError();
    m_engine->getAudioDevice()->stopSource(m_sourceId);
    return finish(false);
}

bool SNSoundSource::rewind()
{
    if (m_engine == nullptr)
    {
        return false;
    }
    m_engine->getAudioDevice()->takeError();
    m_engine->getAudioDevice()->rewindSource(m_sourceId);
    return finish(false);
}

float SNSoundSource::getPitch()
{
    if (m_engine == nullptr)
    {
        return 0.0f;
    }
    const float pitch = m_engine->getAudioDevice()->getSourcePitch(m_sourceId);
    m_lastError = m_engine->getAudioDevice()->takeError();
    return pitch;
}

void SNSoundSource::setPitch(float pitch)
{
    if (m_engine != nullptr)
    {
        m_engine->getAudioDevice()->setSourcePitch(m_sourceId, pitch);
        m_lastError = m_engine->getAudioDevice()->takeError();
    }
}

// While muted this returns the remembered gain, not the 0 set on the device.
float SNSoundSource::getGain()
{
    if (m_mute || m_engine == nullptr)
    {
        return m_preMuteGain;
    }
    const float gain = m_engine->getAudioDevice()->getSourceGain(m_sourceId);
    m_lastError = m_engine->getAudioDevice()->takeError();
    return gain;
}

void SNSoundSource::setGain(float gain)
{
    if (m_mute || m_engine == nullptr)
    {
        m_preMuteGain = gain;
        return;
    }
    m_engine->getAudioDevice()->setSourceGain(m_sourceId, gain);
    m_lastError = m_engine->getAudioDevice()->takeError();
}

float SNSoundSource::getPan()
{
    if (m_engine == nullptr)
    {
        return 0.0f;
    }
    const float pan = m_engine->getAudioDevice()->getSourcePan(m_sourceId);
    m_lastError = m_engine->getAudioDevice()->takeError();
    return pan;
}

void SNSoundSource::setPan(float pan)
{
    if (m_engine != nullptr)
    {
        m_engine->getAudioDevice()->setSourcePan(m_sourceId, pan);
        m_lastError = m_engine->getAudioDevice()->takeError();
    }
}

bool SNSoundSource::isLooping()
{
    if (m_engine == nullptr)
    {
        return false;
    }
    const bool isLooping = m_engine->getAudioDevice()->getSourceLooping(m_sourceId);
    m_lastError = m_engine->getAudioDevice()->takeError();
    return isLooping;
}

void SNSoundSource::setLooping(bool isLooping)
{
    if (m_engine != nullptr)
    {
        m_engine->getAudioDevice()->setSourceLooping(m_sourceId, isLooping);
        m_lastError = m_engine->getAudioDevice()->takeError();
    }
}

// A paused source counts as not playing.
bool SNSoundSource::isPlaying()
{
    return m_engine != nullptr &&
           m_engine->getAudioDevice()->getSourceState(m_sourceId) == SourceState::kPlaying;
}

int SNSoundSource::getSoundId() const
{
    return m_soundId;
}

// Stops the source if it is playing. Failure is not returned: m_soundId keeps its old value, and a
// device error goes to the engine's getLastErrorCode, not to m_lastError here.
void SNSoundSource::setSoundId(int soundId)
{
    if (m_engine != nullptr)
    {
        m_engine->soundSourceAttachToBuffer(this, soundId);
    }
}

// Gives -1 both without an engine and when the sound's buffer is not loaded.
float SNSoundSource::getDurationInSeconds()
{
    return m_engine != nullptr ? m_engine->bufferDurationInSeconds(m_soundId) : -1.0f;
}

int SNSoundSource::getLastError() const
{
    return m_lastError;
}

bool SNSoundSource::isMute() const
{
    return m_mute;
}

void SNSoundSource::setMute(bool mute)
{
    if (mute == m_mute)
    {
        return;
    }
    if (mute)
    {
        m_preMuteGain = getGain();
        // Must come before m_mute is set: a muted setGain would store the 0 as the gain to restore
        // and leave the device as loud as before.
        setGain(0.0f);
        m_mute = true;
        return;
    }
    // Cleared first so that setGain reaches the device. A gain of 0.6 set during the mute is what
    // comes back here.
    m_mute = false;
    setGain(m_preMuteGain);
}

bool SNSoundSource::isEnabled() const
{
    return m_enabled;
}

// Disabling stops the sound and makes play return false; enabling again does not restart it.
void SNSoundSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    if (!enabled)
    {
        stop();
    }
}

uint32_t SNSoundSource::getSourceId() const
{
    return m_sourceId;
}

uint32_t SNSoundSource::getSourceIndex() const
{
    return m_sourceIndex;
}

} // namespace sound::platform
