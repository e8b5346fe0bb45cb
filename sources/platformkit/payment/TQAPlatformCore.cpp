/*
 * Lets one purchase at a time through the order step and gives channel adaptors default
 * operations. platformPay sets the paying flag and calls the adaptor's paymentWithPayInfo; the
 * adaptor ends the step through postPaymentNotification or hidePaymentHud. Main queue tasks then
 * hide the view, clear the flag and start the next waiting purchase. An adaptor that does not end
 * its step leaves the flag set and later purchases waiting. The queued tasks carry a weak token,
 * so that one running after the adaptor is destroyed does not touch it.
 */
#include "platformkit/payment/TQAPlatformCore.h"

#include "core/log/SGLog.h"
#include "platformkit/KitMainQueue.h"
#include "platformkit/KitNotificationCenter.h"
#include "platformkit/TQAPlatformInfoCenter.h"

#include <utility>

namespace platformkit
{

namespace
{

KitAlertPresenter g_alertPresenter = nullptr;

} // namespace

void setKitAlertPresenter(KitAlertPresenter presenter)
{
    g_alertPresenter = presenter;
}

void showKitAlert(const std::string& title, const std::string& message, const std::string& button)
{
    if (g_alertPresenter != nullptr)
    {
        g_alertPresenter(title, message, button);
        return;
    }
    engine2d::SGLogInfo("platform kit alert: %s: %s [%s]", title.c_str(), message.c_str(),
                          button.c_str());
}

TQAPlatformCore::TQAPlatformCore() = default;

TQAPlatformCore::~TQAPlatformCore()
{
    *m_isAlive = false;
}

void TQAPlatformCore::platformConfig(const TQAConfigure&)
{
}

void TQAPlatformCore::platformInitWithConfigrue(const TQAInitialConfigure&)
{
}

void TQAPlatformCore::platformPayWithInfo(const std::map<std::string, std::string>&)
{
}

void TQAPlatformCore::platformLogin()
{
}

void TQAPlatformCore::platformLogout()
{
}

void TQAPlatformCore::platformEnterUserCenter()
{
}

void TQAPlatformCore::platformEnterAppBBS()
{
}

std::optional<std::vector<std::string>> TQAPlatformCore::platformKeysForPayment()
{
    return std::nullopt;
}

std::shared_ptr<TQAUserInfo> TQAPlatformCore::fetchUserInfo()
{
    return TQAPlatformInfoCenter::sharedInstance().userInfo;
}

void* TQAPlatformCore::realPlatformInstance()
{
    return nullptr;
}

void TQAPlatformCore::platformPay(std::shared_ptr<const TQABasePayInfo> payInfo)
{
    if (m_isPaying)
    {
        // Dropping it would leave the game without any result for it.
        if (m_waitingPurchases.size() < kMaxWaitingPurchases)
        {
            // With one purchase in its step and 8 waiting, the tenth is the first to be refused.
            m_waitingPurchases.push_back(std::move(payInfo));
            return;
        }
        // The purchase is still intact here, as it is moved only in the branch that returns. It
        // may be null, because nothing has checked it yet.
        const std::optional<std::string> serial =
            payInfo != nullptr ? payInfo->orderSerial : std::nullopt;
        engine2d::SGLogError("platform kit: purchase %s refused: %zu purchases already wait for "
                              "the one in its order step",
                              serial.value_or("(none)").c_str(), m_waitingPurchases.size());
        // Posted directly and not through postPaymentNotification, which would also hide the
        // progress view and so end the step of the purchase still running.
        KitNotificationCenter::defaultCenter().post(
            "TQAInnerPaymentFailedNotification",
            TQACallBackObject::make(2014, "购买过程发生错误",
                                    serial ? TQACallBackValue(*serial)
                                           : TQACallBackValue(std::monostate())));
        return;
    }
    // Set before the adaptor is called, so that a purchase asked from inside its order step joins
    // the waiting list instead of starting a nested one.
    m_isPaying = true;
    m_paymentHud = std::make_unique<KitProgressHud>();
    m_paymentHud->label = "努力支付中...";
    std::weak_ptr<bool> alive = aliveToken();
    // Queued before the adaptor runs, so that when it fails at once, its hide task is queued after
    // this show task.
    KitMainQueue::shared().dispatchAsync([this, alive] {
        if (!alive.expired() && m_paymentHud != nullptr)
        {
            m_paymentHud->isShown = true;
        }
    });
    paymentWithPayInfo(std::move(payInfo));
}

void TQAPlatformCore::postPaymentNotification(const std::string& name,
                                              std::shared_ptr<TQACallBackObject> object)
{
    // The paying flag is still set while the observers run, so a new purchase asked by one of them
    // waits its turn.
    KitNotificationCenter::defaultCenter().post(name, std::move(object));
    hidePaymentHud();
}

void TQAPlatformCore::hidePaymentHud()
{
    std::weak_ptr<bool> alive = aliveToken();
    KitMainQueue::shared().dispatchAsync([this, alive] {
        // The view is gone once the step has ended, so a hide task that comes after that does
        // nothing.
        if (!alive.expired() && m_paymentHud != nullptr)
        {
            m_paymentHud->isShown = false;
            hudWasHidden();
        }
    });
}

void TQAPlatformCore::hudWasHidden()
{
    std::weak_ptr<bool> alive = aliveToken();
    KitMainQueue::shared().dispatchAsync([this, alive] {
        if (alive.expired())
        {
            return;
        }
        // The flag has to be cleared before platformPay is called below, or the next purchase
        // would go straight back to the waiting list. That call sets the flag again and makes a
        // new view.
        m_isPaying = false;
        m_paymentHud.reset();
        if (!m_waitingPurchases.empty())
        {
            std::shared_ptr<const TQABasePayInfo> next = std::move(m_waitingPurchases.front());
            m_waitingPurchases.pop_front();
            platformPay(std::move(next));
        }
    });
}

size_t TQAPlatformCore::getWaitingPurchaseCount() const
{
    return m_waitingPurchases.size();
}

bool TQAPlatformCore::isPaying() const
{
    return m_isPaying;
}

// The pointer is null while no purchase is in its order step. The reference is to the member
// itself, so what it shows changes as steps start and end.
const std::unique_ptr<KitProgressHud>& TQAPlatformCore::getPaymentHud() const
{
    return m_paymentHud;
}

void TQAPlatformCore::showConfigErrorMessage(const std::string& message)
{
    if (TQAPlatformInfoCenter::sharedInstance().isDebugMode)
    {
        showKitAlert("Error", message, "OK");
    }
}

// The token expires when the flag's owning member is destroyed with this object. Queued tasks test
// that expiry before they use the captured this.
std::weak_ptr<bool> TQAPlatformCore::aliveToken() const
{
    return m_isAlive;
}

} // namespace platformkit
