#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace sound::platform
{

// PCM layouts a buffer can hold, with the mixer's own values.
enum : int
{
    kFormatMono8 = 0x1100,
    kFormatMono16 = 0x1101,
    kFormatStereo8 = 0x1102,
    kFormatStereo16 = 0x1103,
};

enum class SourceState
{
    kInitial,
    kPlaying,
    kPaused,
    kStopped,
};

// The machine's mixer as the sound classes use it: one output with one context, sources that
// play buffers of PCM, and a listener gain. Names are the mixer's own unsigned ids, 0 for
// none. Operations never fail loudly: a failure is kept as an error code (the mixer's, 0 for
// none) that takeError returns and clears. Main thread, except fillBuffer, which the
// asynchronous loader calls under the sound engine's buffer-load lock.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;

    // Opens the output at the mixing rate (Hz) and makes its context current; false when the
    // output or the context cannot be made.
    virtual bool open(float mixerRateHz) = 0;

    virtual bool isContextCurrent() const = 0;
    // Makes this device's context current, or no context at all.
    virtual void setContextCurrent(bool isCurrent) = 0;

    virtual int takeError() = 0;

    virtual uint32_t createBuffer() = 0;
    virtual void deleteBuffer(uint32_t buffer) = 0;
    // The mixer copies the bytes; the caller keeps them.
    virtual void fillBuffer(uint32_t buffer, int format, const void* data, int sizeBytes,
                            int rateHz) = 0;

    virtual uint32_t createSource() = 0;
    virtual void deleteSource(uint32_t source) = 0;
    virtual void setSourceBuffer(uint32_t source, uint32_t buffer) = 0;
    virtual void setSourcePitch(uint32_t source, float pitch) = 0;
    virtual float getSourcePitch(uint32_t source) = 0;
    virtual void setSourceGain(uint32_t source, float gain) = 0;
    virtual float getSourceGain(uint32_t source) = 0;
    // Pan is the x of the source's position (pan, 0, 0).
    virtual void setSourcePan(uint32_t source, float pan) = 0;
    virtual float getSourcePan(uint32_t source) = 0;
    virtual void setSourceLooping(uint32_t source, bool isLooping) = 0;
    virtual bool getSourceLooping(uint32_t source) = 0;
    virtual void playSource(uint32_t source) = 0;
    virtual void stopSource(uint32_t source) = 0;
    virtual void pauseSource(uint32_t source) = 0;
    virtual void rewindSource(uint32_t source) = 0;
    virtual SourceState getSourceState(uint32_t source) = 0;

    // Streaming: buffers played one after the other by one source.
    virtual void queueBuffer(uint32_t source, uint32_t buffer) = 0;
    // A buffer the source has finished with, taken off its queue; 0 when none.
    virtual uint32_t unqueueProcessedBuffer(uint32_t source) = 0;
    // Seconds into the buffer the source is playing.
    virtual float getSourceOffsetSeconds(uint32_t source) = 0;

    virtual void setListenerGain(float gain) = 0;
    virtual float getListenerGain() = 0;
};

using AudioDeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;

// The machine's default output; defined by the platform's backend.
std::unique_ptr<AudioDevice> createPlatformAudioDevice();

} // namespace sound::platform
