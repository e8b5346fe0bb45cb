#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platformkit
{

// What the channel SDK reports to its delegate, always on the main thread. A payment's result
// names the bill number it was started with; an empty one names none.
class PPAppPlatformKitDelegate
{
public:
    virtual ~PPAppPlatformKitDelegate() = default;
    virtual void ppLoginStrCallBack(const std::string& loginString) = 0;
    // The simulated SDK's report of a refused channel login.
    virtual void ppLoginFailedCallBack() = 0;
    virtual void ppPayResultCallBack(int32_t code, const std::string& billNo) = 0;
    virtual void ppVerifyingUpdatePassCallBack() = 0;
    virtual void ppLogOffCallBack() = 0;
    // billNo: the payment whose page closed; empty for another page.
    virtual void ppCloseWebViewCallBack(int32_t code, const std::string& billNo) = 0;
    virtual void ppClosePageViewCallBack(int32_t code) = 0;
};

// How the simulated channel SDK answers: a test or the kit settings choose. It needs no
// account, key or network.
struct PPSimulation
{
    bool isLoginAccepted = true;
    std::string loginString = "simulated-login";
    // The result of a payment: a delegate code, or, when pluginResult is not empty, the
    // plug-in notification ("PPALIPPayResultNotification") with that text. Either names the
    // payment's bill number.
    int32_t payResult = 0;
    std::string pluginResult;
    // Whether payments report at all (a test may answer them itself).
    bool isPaymentAnswered = true;
    bool isUpdateCheckPassed = true;
    int delayMs = 0;
};

// The channel SDK as the kit reaches it: a simulated one that answers from the main queue as
// its simulation says. It keeps what the kit set and a record of the calls, without the
// credentials or the login string.
class PPAppPlatformKit
{
public:
    static PPAppPlatformKit& sharedInstance();

    void setIsNSlogData(bool isLogging);
    void setAppId(int32_t appId, const std::string& appKey);
    void setRechargeAmount(int32_t amount);
    void setIsLogOutPushLoginView(bool isPushing);
    void setIsOpenRecharge(bool isOpen);
    void setCloseRechargeAlertMessage(const std::string& message);
    // Not owned; null removes it.
    void setDelegate(PPAppPlatformKitDelegate* delegate);
    PPAppPlatformKitDelegate* getDelegate() const;

    void showLogin();
    void PPlogout();
    void showCenter();
    void getUserInfoSecurity();
    void exchangeGoods(int32_t amount, const std::string& billNo, const std::string& billTitle,
                       const std::string& roleId, int32_t zoneId);

    // Called by the start-up check of PPUIKit.
    void reportUpdateCheck();

    PPSimulation& simulation();
    int32_t getAppId() const;
    bool isLogOutPushLoginView() const;
    bool isOpenRecharge() const;
    int32_t getRechargeAmount() const;
    // The calls in order, e.g. "showLogin", "exchangeGoods 5 <bill> 0 3".
    const std::vector<std::string>& getCalls() const;

    // Forgets the settings, the delegate and the calls (tests).
    void reset();

private:
    PPAppPlatformKit() = default;
    void deliver(void (*call)(PPAppPlatformKitDelegate&, int32_t), int32_t value);

    PPSimulation m_simulation;
    PPAppPlatformKitDelegate* m_delegate = nullptr;
    int32_t m_appId = 0;
    bool m_hasAppKey = false;
    int32_t m_rechargeAmount = 0;
    bool m_isLogOutPushLoginView = false;
    bool m_isOpenRecharge = false;
    std::string m_closeRechargeAlertMessage;
    bool m_isLogging = false;
    std::vector<std::string> m_calls;
};

// The SDK's UI half: the start-up check and the orientation switches.
class PPUIKit
{
public:
    static void checkGameUpdate();
    static void setIsDeviceOrientationLandscapeLeft(bool isOn);
    static void setIsDeviceOrientationLandscapeRight(bool isOn);
    static void setIsDeviceOrientationPortrait(bool isOn);
    static void setIsDeviceOrientationPortraitUpsideDown(bool isOn);

    // Left, right, portrait, upside down.
    static const bool* getOrientations();
    static void reset();
};

} // namespace platformkit
