#pragma once

#include "sound/platform/AudioDevice.h"

#include <AL/alc.h>

namespace sound::platform
{

// AudioDevice over OpenAL Soft on the machine's default output. The device and its context
// are closed by the destructor; the context stays current until then unless asked otherwise.
class OpenALDevice : public AudioDevice
{
public:
    OpenALDevice() = default;
    ~OpenALDevice() override;

    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    bool open(float mixerRateHz) override;
    bool isContextCurrent() const override;
    void setContextCurrent(bool isCurrent) override;
    int takeError() override;

    uint32_t createBuffer() override;
    void deleteBuffer(uint32_t buffer) override;
    void fillBuffer(uint32_t buffer, int format, const void* data, int sizeBytes,
                    int rateHz) override;

    uint32_t createSource() override;
    void deleteSource(uint32_t source) override;
    void setSourceBuffer(uint32_t source, uint32_t buffer) override;
    void setSourcePitch(uint32_t source, float pitch) override;
    float getSourcePitch(uint32_t source) override;
    void setSourceGain(uint32_t source, float gain) override;
    float getSourceGain(uint32_t source) override;
    void setSourcePan(uint32_t source, float pan) override;
    float getSourcePan(uint32_t source) override;
    void setSourceLooping(uint32_t source, bool isLooping) override;
    bool getSourceLooping(uint32_t source) override;
    void playSource(uint32_t source) override;
    void stopSource(uint32_t source) override;
    void pauseSource(uint32_t source) override;
    void rewindSource(uint32_t source) override;
    SourceState getSourceState(uint32_t source) override;

    void queueBuffer(uint32_t source, uint32_t buffer) override;
    uint32_t unqueueProcessedBuffer(uint32_t source) override;
    float getSourceOffsetSeconds(uint32_t source) override;

    void setListenerGain(float gain) override;
    float getListenerGain() override;

protected:
    // The output device, or null; the loopback device replaces it.
    virtual ALCdevice* openOutput();
    // Context attributes for the mixing rate, ending with 0.
    virtual void fillContextAttributes(ALCint* attributes, int count, float mixerRateHz);

    ALCdevice* getOutput() const
    {
        return m_output;
    }

private:
    ALCdevice* m_output = nullptr;
    ALCcontext* m_context = nullptr;
};

} // namespace sound::platform
