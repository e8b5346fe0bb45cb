/*
 * Implements AudioDevice with direct OpenAL calls. open() opens an output, creates a context on it
 * and makes that context current; the source, buffer and listener methods then act on whichever
 * context is current, so they need this one to be. Those methods do not report failure themselves:
 * OpenAL records an error, which takeError() fetches. A subclass can replace the choice of output
 * and the context attributes and keep the rest.
 */
#include "sound/linux/OpenALDevice.h"

#include "core/log/SGLog.h"
#include "sound/linux/audio_library_logs.h"

#include <AL/al.h>

namespace sound::platform
{

std::unique_ptr<AudioDevice> createPlatformAudioDevice()
{
    return std::make_unique<OpenALDevice>();
}

OpenALDevice::~OpenALDevice()
{
    if (m_context != nullptr)
    {
        // The context is released only if it is this device's own, so another device's current
        // context is left alone. The teardown order is fixed: a context should not be current when
        // destroyed, and a device cannot be closed while it still has contexts.
        if (alcGetCurrentContext() == m_context)
        {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(m_context);
    }
    if (m_output != nullptr)
    {
        alcCloseDevice(m_output);
    }
}

ALCdevice* OpenALDevice::openOutput()
{
    return alcOpenDevice(nullptr);
}

void OpenALDevice::fillContextAttributes(ALCint* attributes, int count, float mixerRateHz)
{
    // The list needs three entries: key, rate and the closing 0. With less room just the
    // terminator is written, which leaves the rate to the library. Even then count must be at
    // least 1.
    if (count < 3)
    {
        attributes[0] = 0;
        return;
    }
    attributes[0] = ALC_FREQUENCY;
    // The fraction is dropped: 22050.5 asks for 22050.
    attributes[1] = static_cast<ALCint>(mixerRateHz);
    attributes[2] = 0;
}

bool OpenALDevice::open(float mixerRateHz)
{
    quietAudioLibraryLogs();
    m_output = openOutput();
    if (m_output == nullptr)
    {
        engine2d::SGLogInfo("sound: no audio output device; the game runs without sound");
        return false;
    }
    ALCint attributes[16];
    fillContextAttributes(attributes, 16, mixerRateHz);
    m_context = alcCreateContext(m_output, attributes);
    if (m_context == nullptr)
    {
        engine2d::SGLogWarning("sound: the audio output opened but no context could be made "
                              "(error 0x%x); sound is off",
                              static_cast<unsigned>(alcGetError(m_output)));
        // The error above had to be read while the device was still open. Clearing m_output
        // afterwards keeps the destructor from closing the device a second time.
        alcCloseDevice(m_output);
        m_output = nullptr;
        return false;
    }
    alcMakeContextCurrent(m_context);
    return true;
}

bool OpenALDevice::isContextCurrent() const
{
    return m_context != nullptr && alcGetCurrentContext() == m_context;
}

void OpenALDevice::setContextCurrent(bool isCurrent)
{
    // Passing false clears the current context even if it belongs to another device.
    alcMakeContextCurrent(isCurrent ? m_context : nullptr);
}

int OpenALDevice::takeError()
{
    // Without a current context there is nothing to ask, and that is itself the failure.
    if (alcGetCurrentContext() == nullptr)
    {
        return AL_INVALID_OPERATION;
    }
    // Reading the error also clears it, so a second call does not report the same failure again.
    return alGetError();
}

uint32_t OpenALDevice::createBuffer()
{
    // OpenAL leaves this untouched when generation fails, so the caller sees 0, which is not the
    // name of a real buffer.
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    return buffer;
}

void OpenALDevice::deleteBuffer(uint32_t buffer)
{
    alDeleteBuffers(1, &buffer);
}

void OpenALDevice::fillBuffer(uint32_t buffer, int format, const void* data, int sizeBytes,
                              int rateHz)
{
    // OpenAL copies the samples, so the caller may free or reuse data once this returns.
    alBufferData(buffer, format, data, sizeBytes, rateHz);
}

uint32_t OpenALDevice::createSource()
{
    ALuint source = 0;
    alGenSources(1, &source);
    return source;
}

void OpenALDevice::deleteSource(uint32_t source)
{
    alDeleteSources(1, &source);
}

void OpenALDevice::setSourceBuffer(uint32_t source, uint32_t buffer)
{
    // Buffer 0 detaches whatever the source holds. OpenAL refuses the change while the source is
    // playing or paused.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenALDevice::setSourcePitch(uint32_t source, float pitch)
{
    alSourcef(source, AL_PITCH, pitch);
}

float OpenALDevice::getSourcePitch(uint32_t source)
{
    ALfloat value = 0.0f;
    alGetSourcef(source, AL_PITCH, &value);
    return value;
}

void OpenALDevice::setSourceGain(uint32_t source, float gain)
{
    alSourcef(source, AL_GAIN, gain);
}

float OpenALDevice::getSourceGain(uint32_t source)
{
    ALfloat value = 0.0f;
    alGetSourcef(source, AL_GAIN, &value);
    return value;
}

void OpenALDevice::setSourcePan(uint32_t source, float pan)
{
    // Pan is the source's x position: with the listener at its default place, -1 lies to the left,
    // 0 at the centre and 1 to the right. OpenAL normally positions mono buffers only, so stereo
    // sounds do not move.
    alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
}

float OpenALDevice::getSourcePan(uint32_t source)
{
    ALfloat x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(source, AL_POSITION, &x, &y, &z);
    return x;
}

void OpenALDevice::setSourceLooping(uint32_t source, bool isLooping)
{
    alSourcei(source, AL_LOOPING, isLooping ? AL_TRUE : AL_FALSE);
}

bool OpenALDevice::getSourceLooping(uint32_t source)
{
    ALfloat value = 0.0f;
    alGetSourcef(source, AL_LOOPING, &value);
    return value != 0.0f;
}

void OpenALDevice::playSource(uint32_t source)
{
    alSourcePlay(source);
}

void OpenALDevice::stopSource(uint32_t source)
{
    alSourceStop(source);
}

void OpenALDevice::pauseSource(uint32_t source)
{
    alSourcePause(source);
}

void OpenALDevice::rewindSource(uint32_t source)
{
    alSourceRewind(source);
}

SourceState OpenALDevice::getSourceState(uint32_t source)
{
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    switch (state)
    {
    case AL_PLAYING:
        return SourceState::kPlaying;
    case AL_PAUSED:
        return SourceState::kPaused;
    case AL_STOPPED:
        return SourceState::kStopped;
    default:
        return SourceState::kInitial;
    }
}

void OpenALDevice::queueBuffer(uint32_t source, uint32_t buffer)
{
    alSourceQueueBuffers(source, 1, &buffer);
}

uint32_t OpenALDevice::unqueueProcessedBuffer(uint32_t source)
{
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // Unqueuing with nothing processed would raise an OpenAL error, so 0 stands for "none finished
    // yet". One buffer, the oldest, is taken per call; a caller can repeat until it gets 0.
    if (processed <= 0)
    {
        return 0;
    }
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    return buffer;
}

float OpenALDevice::getSourceOffsetSeconds(uint32_t source)
{
    ALfloat seconds = 0.0f;
    // For queued buffers the offset counts from the start of the whole queue, including played
    // buffers not yet removed. Halfway through the second of two one-second buffers it is 1.5;
    // unqueuing the first makes it 0.5.
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALDevice::setListenerGain(float gain)
{
    // The listener's gain scales every source in the context, on top of each source's own gain.
    alListenerf(AL_GAIN, gain);
}

float OpenALDevice::getListenerGain()
{
    ALfloat gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

} // namespace sound::platform
