#pragma once

#include "platformkit/TQAPlatformCallBackHandler.h"
#include "platformkit/kit_configure.h"
#include "platformkit/payment/TQAPlatformCore.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platformkit
{

// The game's one entry to the platform kit. State-changing calls run on the main thread (a
// call from another thread waits until the main thread has run it) and are forwarded to the
// channel adaptor; every outcome comes back as a public notification on the default kit
// notification centre.
class TQAPlatformKit
{
public:
    // Made on first use; null after releaseInstance.
    static TQAPlatformKit* sharedInstance();
    // Tears the shared instance down once per process; later calls do nothing.
    static void releaseInstance();
    // Allows a new shared instance after a release (tests).
    static void resetForTests();

    void switchToDebugMode(bool isOn);
    void configPlatform(const TQAConfigure& configure);
    void registerAppWithConfigrue(const TQAInitialConfigure& configure);
    // Sends the start statistics report, then asks the channel to log in.
    void login();
    void logout();
    std::optional<std::vector<std::string>> needsOfPay();
    void payWithInfo(const std::map<std::string, std::string>& info);
    void pay(std::shared_ptr<const TQABasePayInfo> payInfo);
    void enterUserCenter();
    void enterAppBBS();
    void* currentRealPlatform();
    std::optional<std::string> userId();
    std::optional<std::string> token();
    std::optional<std::string> password();
    std::string TQAPlatformVersion();

    TQAPlatformCore& getPlatform();

private:
    TQAPlatformKit();
    ~TQAPlatformKit();

    std::unique_ptr<TQAPlatformCallBackHandler> m_platformCallBackHandler;
    std::unique_ptr<TQAPlatformCore> m_platform;
};

} // namespace platformkit
