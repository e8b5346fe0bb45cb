// Reads arbitrary bytes as a deciphered channel configuration, validates it and reads the
// channel settings the adaptor takes from it.
#include "platformkit/TQAPlatformConfigHelper.h"
#include "platformkit/TQAPlatformInfoCenter.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Loads the input into the shared helper, checks that its verdict and its message agree, then
// reads typed settings from the channel section. The helper and the info center are singletons, so
// both outlive a single input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace platformkit;
    // Assigned again on each run, before the sections are read, so that every input meets the same
    // identity values.
    TQAPlatformInfoCenter& center = TQAPlatformInfoCenter::sharedInstance();
    center.platformId = 2;
    center.channelId = 10;
    center.version = "2.0.3";
    center.bundleIdentifier = "org.example.cards";
    TQAPlatformConfigHelper& helper = TQAPlatformConfigHelper::sharedInstance();
    helper.readSections(std::string_view(reinterpret_cast<const char*>(data), size));
    const bool isValid = helper.validateSections();
    const std::string& message = helper.getParseMessage();
    if (message.empty() || (isValid != (message == "This config file is valid!\n")))
    {
        __builtin_trap();
    }
    // Runs whatever the verdict was, so these lookups also meet sections that failed validation.
    const rapidjson::Value* channel = findObject(helper.getInitialInfo(), "channel");
    readInteger(channel, "channelAppId");
    readString(channel, "channelAppKey");
    readBool(channel, "isLogOutPushLoginView");
    readInteger(channel, "supportOrientationMask");
    return 0;
}
