#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/notification/SGNotificationCenter.h"
#include "sound/linux/OpenALLoopbackDevice.h"
#include "sound/platform/SNSoundEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sound::test
{

// Sound engines made during the test open the loopback output (what they play can be rendered
// and measured; `loopback` is the last one opened); an autorelease pool; the fixture files
// soundmaker wrote. Every test leaves the default output and a fresh notification centre.
class SoundTest : public testing::Test
{
public:
    static std::string fixture(const std::string& name)
    {
        return std::string(SOUND_FIXTURES) + "/" + name;
    }

protected:
    void SetUp() override
    {
        engine2d::SGAutoreleasePoolManager::sharedManager()->push();
        platform::SNSoundEngine::setAudioDeviceFactory(
            [this]
            {
                auto device = std::make_unique<platform::OpenALLoopbackDevice>();
                loopback = device.get();
                return device;
            });
    }

    void TearDown() override
    {
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        platform::SNSoundEngine::setAudioDeviceFactory(nullptr);
        engine2d::SGNotificationCenter::purgeNotificationCenter();
    }

    // Peak of the frames the mixer renders (both channels) once changes have settled: the
    // mixer applies them at its next update and ramps gains over a few samples.
    float renderPeak(int frameCount = 2048)
    {
        loopback->render(2048);
        float peak = 0.0f;
        for (float sample : loopback->render(frameCount))
        {
            peak = std::max(peak, std::fabs(sample));
        }
        return peak;
    }

    platform::OpenALLoopbackDevice* loopback = nullptr;
};

} // namespace sound::test
