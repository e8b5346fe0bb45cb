#pragma once

#include "platformkit/KitNotificationCenter.h"
#include "platformkit/channel/PPAppPlatformKit.h"
#include "platformkit/payment/PendingOrderStore.h"
#include "platformkit/server/BasePlatformCallBackHandler.h"

#include <deque>
#include <string>

namespace platformkit
{

// The channel SDK's delegate: turns its login string into the kit-server login, and its
// logout, start-up check, payment results and closed views into inner kit notifications. It
// keeps the kit order ids whose channel payment has started, oldest first, in the writable
// folder: each result is matched to the oldest, also when it arrives after a restart. Main
// thread only.
class PPPlatformCallBackHandler : public BasePlatformCallBackHandler,
                                  public PPAppPlatformKitDelegate
{
public:
    // Takes up the orders still pending from the last run.
    PPPlatformCallBackHandler();
    ~PPPlatformCallBackHandler() override;

    void ppLoginStrCallBack(const std::string& loginString) override;
    void ppLoginFailedCallBack() override;
    void ppPayResultCallBack(int32_t code) override;
    void ppVerifyingUpdatePassCallBack() override;
    void ppLogOffCallBack() override;
    void ppCloseWebViewCallBack(int32_t code) override;
    void ppClosePageViewCallBack(int32_t code) override;

    // A plug-in's result notification: "success", "fail" or "cancel".
    void handlePaymentNotification(const KitNotification& notification);

    void addOrderSerial(const std::string& orderId);
    const std::deque<std::string>& getOrderSerials() const;
    // Clears the user's id, token and name and posts the inner logout notification.
    void platformLogoutCallBack();

    void getUserInfoSecurity() override;
    void logoutChannelPlatformForTQAPlatformLoginFailed() override;

    // The customer-service contact text of the results 10 and 11 (a setting).
    static void setContactText(const std::string& text);

private:
    // Posts a payment result with the oldest pending order id, then drops that id.
    void postPaymentResult(int32_t code, const std::string& message, bool isSuccess);

    PendingOrderStore m_orderSerials;
};

} // namespace platformkit
