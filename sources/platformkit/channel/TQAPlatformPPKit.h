#pragma once

#include "platformkit/channel/PPPlatformCallBackHandler.h"
#include "platformkit/payment/TQAPlatformCore.h"

#include <memory>

namespace platformkit
{

// The adaptor of the PP channel: configures its SDK from the channel configuration file,
// forwards login, logout and the user centre, and runs the order step of a purchase (the kit
// server's "bill/preBilling", then the channel's payment). Main thread only.
class TQAPlatformPPKit : public TQAPlatformCore
{
public:
    static constexpr const char* kVersion = "2.0.3";
    static constexpr int kPlatformId = 2;
    static constexpr int kChannelId = 10;

    TQAPlatformPPKit();
    ~TQAPlatformPPKit() override;

    void platformConfig(const TQAConfigure& configure) override;
    void platformInitWithConfigrue(const TQAInitialConfigure& configure) override;
    void platformLogin() override;
    void platformLogout() override;
    void platformEnterUserCenter() override;
    void platformEnterAppBBS() override;
    std::optional<std::vector<std::string>> platformKeysForPayment() override;
    void platformPayWithInfo(const std::map<std::string, std::string>& info) override;
    void paymentWithPayInfo(std::shared_ptr<const TQABasePayInfo> payInfo) override;
    void* realPlatformInstance() override;

    void platformSetSupportedInterfaceOrientations(uint32_t mask);

    PPPlatformCallBackHandler& getCallBackInstance();
    const TQAInitialPPConfigure* getInitialConfigure() const;

private:
    std::unique_ptr<PPPlatformCallBackHandler> m_callBackInstance;
    std::unique_ptr<TQAInitialPPConfigure> m_initialConfigure;
};

} // namespace platformkit
