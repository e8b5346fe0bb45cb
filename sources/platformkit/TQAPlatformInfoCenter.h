#pragma once

#include "platformkit/TQAUserInfo.h"

#include <memory>
#include <optional>
#include <string>

namespace platformkit
{

// The kit's shared state: the channel's and the kit's credentials, the adaptor's identity,
// the current user, the debug switch, and the settings the desktop supplies (server
// addresses, the application's bundle identifier). Nothing is stored on disk. Main thread
// only, except the debug switch, which any thread may read.
class TQAPlatformInfoCenter
{
public:
    static TQAPlatformInfoCenter& sharedInstance();

    bool isDebugMode = false;
    std::optional<std::string> appId;
    std::optional<std::string> appKey;
    std::optional<std::string> TQAAppId;
    std::optional<std::string> TQAAppKey;
    std::string version;
    int platformId = 0;
    int channelId = 0;
    // Null before the first login.
    std::shared_ptr<TQAUserInfo> userInfo;

    // The kit server's base URL (path "/sdkapi/"), the statistics base URL (path "/") and the
    // identifier the channel configuration file must name as its package.
    std::string kitServerURL;
    std::string statisticsURL;
    std::string bundleIdentifier;

    // Back to the state of a new process (tests).
    void reset();

private:
    TQAPlatformInfoCenter() = default;
};

} // namespace platformkit
