/*
 * Stands in for the channel SDK: it stores settings, records calls as text and queues answers on
 * the main queue after the simulated delay. Login results, update checks and payment codes go to
 * the delegate, while a payment with a plug-in text is posted as a notification instead. What is
 * answered is fixed when the call is made, but who hears it is decided when the answer runs.
 * PPUIKit passes its start-up check to the same singleton and keeps the orientation switches in a
 * separate array.
 */
#include "platformkit/channel/PPAppPlatformKit.h"

#include "platformkit/KitMainQueue.h"
#include "platformkit/KitNotificationCenter.h"

#include <chrono>

namespace platformkit
{

namespace
{

bool g_orientations[4] = {false, false, false, false};

} // namespace

PPAppPlatformKit& PPAppPlatformKit::sharedInstance()
{
    static PPAppPlatformKit kit;
    return kit;
}

void PPAppPlatformKit::setIsNSlogData(bool isLogging)
{
    m_isLogging = isLogging;
}

void PPAppPlatformKit::setAppId(int32_t appId, const std::string& appKey)
{
    m_appId = appId;
    // The key itself is not kept, just whether one was given.
    m_hasAppKey = !appKey.empty();
}

void PPAppPlatformKit::setRechargeAmount(int32_t amount)
{
    m_rechargeAmount = amount;
}

void PPAppPlatformKit::setIsLogOutPushLoginView(bool isPushing)
{
    m_isLogOutPushLoginView = isPushing;
}

void PPAppPlatformKit::setIsOpenRecharge(bool isOpen)
{
    m_isOpenRecharge = isOpen;
}

void PPAppPlatformKit::setCloseRechargeAlertMessage(const std::string& message)
{
    m_closeRechargeAlertMessage = message;
}

void PPAppPlatformKit::setDelegate(PPAppPlatformKitDelegate* delegate)
{
    // The delegate has to clear itself here before it dies, as PPPlatformCallBackHandler does in
    // its destructor, or a queued answer would call a dead object.
    m_delegate = delegate;
}

PPAppPlatformKitDelegate* PPAppPlatformKit::getDelegate() const
{
    return m_delegate;
}

// Queues an answer that needs no text. The plain function pointer accepts captureless lambdas
// alone, so answers with a login string or bill number queue their own task. Both callers here
// pass 0 as value and ignore it.
void PPAppPlatformKit::deliver(void (*call)(PPAppPlatformKitDelegate&, int32_t), int32_t value)
{
    // The delegate is looked up when the answer arrives: a kit torn down meanwhile hears none.
    KitMainQueue::shared().dispatchAsync(
        [this, call, value] {
            if (m_delegate != nullptr)
            {
                call(*m_delegate, value);
            }
        },
        std::chrono::milliseconds(m_simulation.delayMs));
}

void PPAppPlatformKit::showLogin()
{
    // Recorded before the outcome is chosen, so a refused login shows up in the record too.
    m_calls.push_back("showLogin");
    if (m_simulation.isLoginAccepted)
    {
        // Copied now, so changing the simulation during the delay does not alter an answer already
        // on its way.
        const std::string loginString = m_simulation.loginString;
        KitMainQueue::shared().dispatchAsync(
            [this, loginString] {
                if (m_delegate != nullptr)
                {
                    m_delegate->ppLoginStrCallBack(loginString);
                }
            },
            std::chrono::milliseconds(m_simulation.delayMs));
        return;
    }
    deliver([](PPAppPlatformKitDelegate& delegate, int32_t) { delegate.ppLoginFailedCallBack(); },
            0);
}

void PPAppPlatformKit::PPlogout()
{
    m_calls.push_back("PPlogout");
}

void PPAppPlatformKit::showCenter()
{
    m_calls.push_back("showCenter");
}

void PPAppPlatformKit::getUserInfoSecurity()
{
    m_calls.push_back("getUserInfoSecurity");
}

// Records the call and then gives at most one answer: none when payments are unanswered, else the
// plug-in notification when its text is not empty, else the delegate code. The unnamed bill title
// is neither recorded nor used.
void PPAppPlatformKit::exchangeGoods(int32_t amount, const std::string& billNo,
                                     const std::string&, const std::string& roleId,
                                     int32_t zoneId)
{
    m_calls.push_back("exchangeGoods " + std::to_string(amount) + " " + billNo + " " + roleId +
                      " " + std::to_string(zoneId));
    // The bill stays open on the kit's side until a test reports a result itself.
    if (!m_simulation.isPaymentAnswered)
    {
        return;
    }
    if (!m_simulation.pluginResult.empty())
    {
        const std::string result = m_simulation.pluginResult;
        KitMainQueue::shared().dispatchAsync(
            [result, billNo] {
                // Goes straight to the default centre, so it is posted even when no delegate is
                // set. The last two fields are the text and billNo that handlePaymentNotification
                // reads.
                KitNotificationCenter::defaultCenter().post(
                    KitNotification{"PPALIPPayResultNotification", nullptr, result, billNo});
            },
            std::chrono::milliseconds(m_simulation.delayMs));
        return;
    }
    const int32_t code = m_simulation.payResult;
    KitMainQueue::shared().dispatchAsync(
        [this, code, billNo] {
            if (m_delegate != nullptr)
            {
                m_delegate->ppPayResultCallBack(code, billNo);
            }
        },
        std::chrono::milliseconds(m_simulation.delayMs));
}

void PPAppPlatformKit::reportUpdateCheck()
{
    m_calls.push_back("checkGameUpdate");
    // A check that does not pass gives no answer at all, so the success notification of the
    // initialization never follows from it.
    if (m_simulation.isUpdateCheckPassed)
    {
        deliver([](PPAppPlatformKitDelegate& delegate, int32_t) {
            delegate.ppVerifyingUpdatePassCallBack();
        }, 0);
    }
}

// Hands out the live settings; a change applies to calls made after it.
PPSimulation& PPAppPlatformKit::simulation()
{
    return m_simulation;
}

int32_t PPAppPlatformKit::getAppId() const
{
    return m_appId;
}

bool PPAppPlatformKit::isLogOutPushLoginView() const
{
    return m_isLogOutPushLoginView;
}

bool PPAppPlatformKit::isOpenRecharge() const
{
    return m_isOpenRecharge;
}

int32_t PPAppPlatformKit::getRechargeAmount() const
{
    return m_rechargeAmount;
}

const std::vector<std::string>& PPAppPlatformKit::getCalls() const
{
    return m_calls;
}

// The simulation returns to its defaults as well. Answers already queued still run: those for the
// delegate find none unless a new one was set, but a plug-in notification is still posted.
void PPAppPlatformKit::reset()
{
    *this = PPAppPlatformKit();
}

void PPUIKit::checkGameUpdate()
{
    PPAppPlatformKit::sharedInstance().reportUpdateCheck();
}

void PPUIKit::setIsDeviceOrientationLandscapeLeft(bool isOn)
{
    g_orientations[0] = isOn;
}

void PPUIKit::setIsDeviceOrientationLandscapeRight(bool isOn)
{
    g_orientations[1] = isOn;
}

void PPUIKit::setIsDeviceOrientationPortrait(bool isOn)
{
    g_orientations[2] = isOn;
}

void PPUIKit::setIsDeviceOrientationPortraitUpsideDown(bool isOn)
{
    g_orientations[3] = isOn;
}

const bool* PPUIKit::getOrientations()
{
    // Points at the live array of four flags, so later switches show through it.
    return g_orientations;
}

// PPAppPlatformKit::reset does not touch these flags, so a full clean-up needs both calls.
void PPUIKit::reset()
{
    for (bool& orientation : g_orientations)
    {
        orientation = false;
    }
}

} // namespace platformkit
