#pragma once

#include "platformkit/KitProgressHud.h"
#include "platformkit/TQACallBackObject.h"
#include "platformkit/kit_configure.h"
#include "platformkit/payment/TQABasePayInfo.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platformkit
{

// The base of channel adaptors: the operations the facade forwards (doing nothing by
// default) and the payment guard, which lets one purchase at a time through its order step:
// purchases asked meanwhile wait their turn, up to kMaxWaitingPurchases. Main thread only.
class TQAPlatformCore
{
public:
    // A purchase asked while this many wait is refused (2014, the game's order serial).
    static constexpr size_t kMaxWaitingPurchases = 8;

    TQAPlatformCore();
    virtual ~TQAPlatformCore();

    virtual void platformConfig(const TQAConfigure& configure);
    virtual void platformInitWithConfigrue(const TQAInitialConfigure& configure);
    virtual void platformPayWithInfo(const std::map<std::string, std::string>& info);
    virtual void platformLogin();
    virtual void platformLogout();
    virtual void platformEnterUserCenter();
    virtual void platformEnterAppBBS();
    // No value by default.
    virtual std::optional<std::vector<std::string>> platformKeysForPayment();
    virtual std::shared_ptr<TQAUserInfo> fetchUserInfo();
    // The channel SDK's main object; null by default.
    virtual void* realPlatformInstance();

    // The guard, the progress view, then the adaptor's order step.
    virtual void platformPay(std::shared_ptr<const TQABasePayInfo> payInfo);
    size_t getWaitingPurchaseCount() const;
    virtual void paymentWithPayInfo(std::shared_ptr<const TQABasePayInfo> payInfo) = 0;

    // Posts now, then hides the progress view (animated, from the main queue).
    void postPaymentNotification(const std::string& name,
                                 std::shared_ptr<TQACallBackObject> object);
    // The progress view has hidden: the order step is over and the next waiting purchase starts.
    void hudWasHidden();
    bool isPaying() const;
    const std::unique_ptr<KitProgressHud>& getPaymentHud() const;

    // In debug mode, the alert "Error" with the message; nothing otherwise.
    void showConfigErrorMessage(const std::string& message);

protected:
    // Hides the payment progress view from the main queue; hudWasHidden follows.
    void hidePaymentHud();
    std::weak_ptr<bool> aliveToken() const;

private:
    bool m_isPaying = false;
    std::unique_ptr<KitProgressHud> m_paymentHud;
    std::deque<std::shared_ptr<const TQABasePayInfo>> m_waitingPurchases;
    std::shared_ptr<bool> m_isAlive = std::make_shared<bool>(true);
};

// Shows a kit alert (title, message, one button). The desktop writes it to the engine log
// unless a presenter is set (tests, a windowed shell).
using KitAlertPresenter = void (*)(const std::string& title, const std::string& message,
                                   const std::string& button);
void setKitAlertPresenter(KitAlertPresenter presenter);
void showKitAlert(const std::string& title, const std::string& message, const std::string& button);

} // namespace platformkit
