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

// A sound engine on the loopback output (what it plays can be rendered and measured), an
// autorelease pool, and the fixture files soundmaker wrote. Every test starts with a fresh
// engine and leaves the default output factory behind.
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
        platform::SNSoundEngine::setAudioDeviceFactory([this] {
            auto device = std::make_unique<platform::OpenALLoopbackDevice>();
            loopback = device.get();
            return device;
        });
        engine = platform::SNSoundEngine::create();
    }

    void TearDown() override
    {
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        if (engine != nullptr)
        {
            engine->release();
        }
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

    platform::SNSoundEngine* engine = nullptr;
    platform::OpenALLoopbackDevice* loopback = nullptr;
};

} // namespace sound::test
