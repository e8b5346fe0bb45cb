#pragma once

#include "sound/linux/OpenALDevice.h"

#include <vector>

namespace sound::platform
{

// The headless output: OpenAL Soft's loopback device, which mixes only when asked and hands
// the samples over in memory (stereo, 32-bit float, at the mixing rate). Tests read what was
// played from it; a machine without a sound card has it all the same.
class OpenALLoopbackDevice : public OpenALDevice
{
public:
    // Mixes the next frames and returns them interleaved left, right; empty when the device
    // is not open.
    std::vector<float> render(int frameCount);

protected:
    ALCdevice* openOutput() override;
    void fillContextAttributes(ALCint* attributes, int count, float mixerRateHz) override;
};

} // namespace sound::platform
