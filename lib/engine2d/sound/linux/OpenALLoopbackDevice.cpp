/*
 * Swaps in a loopback output and matching context attributes for OpenALDevice::open(), then pulls
 * mixed audio out through render(). The extension's functions are looked up at run time and
 * remembered. openOutput() refuses to open without them, so render() need only check that there is
 * an output.
 */
#include "sound/linux/OpenALLoopbackDevice.h"

#include "core/log/SGLog.h"

#include <AL/alext.h>

namespace sound::platform
{

namespace
{

LPALCLOOPBACKOPENDEVICESOFT loopbackOpen()
{
    static const auto function = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return function;
}

LPALCRENDERSAMPLESSOFT renderSamples()
{
    static const auto function = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return function;
}

} // namespace

ALCdevice* OpenALLoopbackDevice::openOutput()
{
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE ||
        loopbackOpen() == nullptr || renderSamples() == nullptr)
    {
        engine2d::SGLogError("sound: the mixer has no loopback output");
        return nullptr;
    }
    return loopbackOpen()(nullptr);
}

void OpenALLoopbackDevice::fillContextAttributes(ALCint* attributes, int count, float mixerRateHz)
{
    // Key and value pairs closed by 0. Stereo float must agree with the buffer that render()
    // allocates.
    const ALCint values[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_FLOAT_SOFT,
                             ALC_FREQUENCY,
                             static_cast<ALCint>(mixerRateHz),
                             0};
    const int needed = static_cast<int>(sizeof values / sizeof values[0]);
    for (int i = 0; i < needed && i < count; ++i)
    {
        attributes[i] = values[i];
    }
    // Keeps a shortened list terminated. With count 5, the third key at index 4 is overwritten by
    // 0, leaving two whole pairs.
    attributes[count < needed ? count - 1 : needed - 1] = 0;
}

std::vector<float> OpenALLoopbackDevice::render(int frameCount)
{
    if (getOutput() == nullptr || frameCount <= 0)
    {
        return {};
    }
    // Two floats per frame: 512 frames need 1024.
    std::vector<float> samples(static_cast<size_t>(frameCount) * 2);
    renderSamples()(getOutput(), samples.data(), frameCount);
    return samples;
}

} // namespace sound::platform
