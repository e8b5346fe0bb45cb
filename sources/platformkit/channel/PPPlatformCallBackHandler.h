#pragma once

#include "platformkit/KitNotificationCenter.h"
#include "platformkit/channel/PPAppPlatformKit.h"
#include "platformkit/payment/PendingOrderStore.h"
#include "platformkit/server/BasePlatformCallBackHandler.h"

#include <string>
#include <vector>

namespace platformkit
{

// The channel SDK's delegate: turns its login string into the kit-server login, and its
// logout, start-up check, payment results and closed views into inner kit notifications. It
// keeps the kit order ids whose channel payment has started in the writable folder: each
// result settles the order it names, also when it arrives after a restart, and an order no
// result names within kResultWaitSeconds is reported failed. Main thread only.
class PPPlatformCallBackHandler : public BasePlatformCallBackHandler,
                                  public PPAppPlatformKitDelegate
{
public:
    // How long a channel payment may go without its result before its order is reported
    // failed (2014); a result that comes later is still reported with its order id.
    static constexpr long long kResultWaitSeconds = 30 * 60;

    // Takes up the orders still pending from the last run; those already overdue are reported
    // from the main queue, once the game can hear them.
    PPPlatformCallBackHandler();
    ~PPPlatformCallBackHandler() override;

    void ppLoginStrCallBack(const std::string& loginString) override;
    void ppLoginFailedCallBack() override;
    void ppPayResultCallBack(int32_t code, const std::string& billNo) override;
    void ppVerifyingUpdatePassCallBack() override;
    void ppLogOffCallBack() override;
    void ppCloseWebViewCallBack(int32_t code, const std::string& billNo) override;
    void ppClosePageViewCallBack(int32_t code) override;

    // A plug-in's result notification: "success", "fail" or "cancel", naming its bill.
    void handlePaymentNotification(const KitNotification& notification);

    void addOrderSerial(const std::string& orderId);
    // The pending order ids, oldest first.
    std::vector<std::string> getOrderSerials() const;
    // Reports every order pending for longer than kResultWaitSeconds as failed (2014) and
    // forgets it. Runs at each payment event and after each login.
    void reportOverdueOrders();
    // Clears the user's id, token and name and posts the inner logout notification.
    void platformLogoutCallBack();

    void userLoginChannelPlatformSucceed() override;
    void getUserInfoSecurity() override;
    void logoutChannelPlatformForTQAPlatformLoginFailed() override;

    // The customer-service contact text of the results 10 and 11 (a setting).
    static void setContactText(const std::string& text);

private:
    // Posts a payment result with the order id the channel named and settles that order; a
    // result naming none carries no id and settles nothing.
    void postPaymentResult(int32_t code, const std::string& message, bool isSuccess,
                           const std::string& billNo);

    PendingOrderStore m_orderSerials;
};

} // namespace platformkit
