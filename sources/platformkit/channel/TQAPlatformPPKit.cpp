/*
 * Connects the kit to the PP channel's SDK. Construction stores the channel's ids and creates the
 * handler that hears the SDK and two payment plug-ins; initialisation then gives the settings and
 * that handler to the SDK singleton, from the configuration file or from a record the caller
 * built. A purchase starts as a text map, becomes a typed record, is checked, gets its order id
 * from the kit server and is handed to the SDK on the main queue. The channel's own payment
 * results arrive at the handler, while failures before that step are posted here.
 */
#include "platformkit/channel/TQAPlatformPPKit.h"

#include "platformkit/KitMainQueue.h"
#include "platformkit/KitNotificationCenter.h"
#include "platformkit/TQAPlatformConfigHelper.h"
#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/kit_debug_log.h"
#include "platformkit/kit_json.h"
#include "platformkit/payment/TQAPayInfoHelper.h"
#include "platformkit/server/TQAEncryptionHTTPClient.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace platformkit
{

namespace
{

// The integer value of a purchase field given as text; 0 when absent.
long long integerField(const std::map<std::string, std::string>& info, const char* name)
{
    // Reading stops at the first character that is not a digit, so "12abc" gives 12 and "abc"
    // gives 0.
    const auto field = info.find(name);
    return field != info.end() ? leadingInteger(field->second.c_str()) : 0;
}

// Keeps a missing key apart from an empty text: the first gives no value, the second an empty
// string.
std::optional<std::string> textField(const std::map<std::string, std::string>& info,
                                     const char* name)
{
    const auto field = info.find(name);
    return field != info.end() ? std::optional<std::string>(field->second) : std::nullopt;
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give
// -1294967296.
int32_t clampToInt32(long long value)
{
    return static_cast<int32_t>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, value)));
}

} // namespace

TQAPlatformPPKit::TQAPlatformPPKit() : m_callBackInstance(std::make_unique<PPPlatformCallBackHandler>())
{
    TQAPlatformInfoCenter& center = TQAPlatformInfoCenter::sharedInstance();
    center.version = kVersion;
    center.platformId = kPlatformId;
    center.channelId = kChannelId;
    PPPlatformCallBackHandler* handler = m_callBackInstance.get();
    for (const char* name : {"PPCUPPayResultNotification", "PPALIPPayResultNotification"})
    {
        // One handler serves both plug-in notifications. The lambda holds it by raw pointer, so
        // neither registration may outlive it.
        KitNotificationCenter::defaultCenter().addObserver(
            name, handler, [handler](const KitNotification& notification) {
                handler->handlePaymentNotification(notification);
            });
    }
}

TQAPlatformPPKit::~TQAPlatformPPKit() = default;

void TQAPlatformPPKit::platformConfig(const TQAConfigure& configure)
{
    TQAPlatformConfigHelper& helper = TQAPlatformConfigHelper::sharedInstance();
    helper.setConfigPath(configure.configPath);
    // An unusable file ends the set-up here: its parse message is shown and passed to the handler,
    // and the SDK stays unconfigured.
    if (!helper.isValid())
    {
        showConfigErrorMessage(helper.getParseMessage());
        m_callBackInstance->initFailedWithMessage(helper.getParseMessage());
        return;
    }
    const rapidjson::Value* channel = findObject(helper.getInitialInfo(), "channel");
    const TQAPlatformInfoCenter& center = TQAPlatformInfoCenter::sharedInstance();
    // The record's constructor writes all four values into the info centre, so the kit id and key
    // already stored there are passed through; leaving them out would clear them.
    TQAInitialPPConfigure record(std::to_string(readInteger(channel, "channelAppId")),
                                 readString(channel, "channelAppKey"), center.TQAAppId,
                                 center.TQAAppKey);
    // These readings replace the record's defaults even when a key is absent: a missing flag
    // becomes false and a missing mask 0.
    record.isLogOutPushLoginView = readBool(channel, "isLogOutPushLoginView");
    record.isOpenRecharge = readBool(channel, "isOpenRecharge");
    record.closeRechargeAlertMessage = readString(channel, "closeRechargeAlertMessage");
    record.supportOrientationMask = static_cast<uint32_t>(readInteger(channel, "supportOrientationMask"));
    platformInitWithConfigrue(record);
}

void TQAPlatformPPKit::platformInitWithConfigrue(const TQAInitialConfigure& configure)
{
    // Only the derived record carries the logout, recharge and orientation settings, so any other
    // type is refused before the SDK is touched.
    const auto* record = dynamic_cast<const TQAInitialPPConfigure*>(&configure);
    if (record == nullptr)
    {
        PLATFORMKIT_DEBUG_LOG("请使用%s的实例，请勿使用基类或者其他类型的实例", "TQAInitialPPConfigure");
        return;
    }
    // Copied because the caller's record may be a local, as in platformConfig, while
    // platformLogout still needs it later.
    m_initialConfigure = std::make_unique<TQAInitialPPConfigure>(*record);
    PPAppPlatformKit& sdk = PPAppPlatformKit::sharedInstance();
    sdk.setIsNSlogData(TQAPlatformInfoCenter::sharedInstance().isDebugMode);
    // The id travels as text and becomes a number again here; missing or non-numeric text gives 0.
    sdk.setAppId(clampToInt32(leadingInteger(record->appId.value_or("").c_str())),
                 record->appKey.value_or(""));
    sdk.setRechargeAmount(1);
    sdk.setIsLogOutPushLoginView(record->isLogOutPushLoginView);
    sdk.setIsOpenRecharge(record->isOpenRecharge);
    sdk.setCloseRechargeAlertMessage(record->closeRechargeAlertMessage.value_or(""));
    // The handler is in place before the update check starts, so a callback raised by the check
    // has a receiver.
    sdk.setDelegate(m_callBackInstance.get());
    PPUIKit::checkGameUpdate();
    platformSetSupportedInterfaceOrientations(record->supportOrientationMask);
}

// One bit per direction: 2 portrait, 4 upside down, 8 landscape right, 16 landscape left. The
// default mask 30 sets all four, 24 just the two landscape ones. Every switch is written on each
// call, so a later mask fully replaces the earlier one.
void TQAPlatformPPKit::platformSetSupportedInterfaceOrientations(uint32_t mask)
{
    PPUIKit::setIsDeviceOrientationLandscapeLeft((mask & 16) != 0);
    PPUIKit::setIsDeviceOrientationLandscapeRight((mask & 8) != 0);
    PPUIKit::setIsDeviceOrientationPortrait((mask & 2) != 0);
    PPUIKit::setIsDeviceOrientationPortraitUpsideDown((mask & 4) != 0);
}

void TQAPlatformPPKit::platformLogin()
{
    PPAppPlatformKit::sharedInstance().showLogin();
}

// The login view comes last, after the handler has cleared the user's data, so the clearing cannot
// hit a user who has just logged in again. Without an accepted record no view is opened.
void TQAPlatformPPKit::platformLogout()
{
    PPAppPlatformKit::sharedInstance().PPlogout();
    m_callBackInstance->platformLogoutCallBack();
    if (m_initialConfigure != nullptr && m_initialConfigure->isLogOutPushLoginView)
    {
        PPAppPlatformKit::sharedInstance().showLogin();
    }
}

void TQAPlatformPPKit::platformEnterUserCenter()
{
    PPAppPlatformKit::sharedInstance().showCenter();
}

void TQAPlatformPPKit::platformEnterAppBBS()
{
    showKitAlert("该版本PP渠道不提供直接BBS功能", "", "好的");
}

// Has to name the same keys that platformPayWithInfo looks up; a field added to one belongs in the
// other.
std::optional<std::vector<std::string>> TQAPlatformPPKit::platformKeysForPayment()
{
    return std::vector<std::string>{"productPrice", "orderSerial", "productName", "gameServerId",
                                    "extInfo",      "channelServerId", "roleId"};
}

void TQAPlatformPPKit::platformPayWithInfo(const std::map<std::string, std::string>& info)
{
    auto payInfo = std::make_shared<TQAPPPayInfo>(
        static_cast<uint32_t>(integerField(info, "productPrice")), textField(info, "orderSerial"),
        textField(info, "productName"), clampToInt32(integerField(info, "gameServerId")),
        textField(info, "extInfo"));
    payInfo->channelServerId = clampToInt32(integerField(info, "channelServerId"));
    payInfo->roleId = textField(info, "roleId");
    platformPay(payInfo);
}

void TQAPlatformPPKit::paymentWithPayInfo(std::shared_ptr<const TQABasePayInfo> payInfo)
{
    auto checker = std::make_shared<TQAPayInfoHelper>(payInfo);
    if (!checker->isValid())
    {
        postPaymentNotification("TQAInnerPaymentFailedNotification", checker->getCallBackObject());
        return;
    }
    // Failures before the server has issued an order id are reported under the game's own serial,
    // or with no value when it gave none.
    const TQACallBackValue serial =
        payInfo->orderSerial ? TQACallBackValue(*payInfo->orderSerial) : std::monostate();
    // The callbacks may run after this object is gone, so they hold a weak token and test it
    // before touching a member. The pay info is shared and stays alive by itself.
    std::weak_ptr<bool> alive = aliveToken();
    TQAEncryptionHTTPClient::sharedClient().postPath(
        "bill/preBilling", checker->fetchPaymentParameters().value_or("{}"),
        [this, alive, payInfo, serial](const KitResponse& response) {
            if (alive.expired())
            {
                return;
            }
            if (response.code != 0)
            {
                // The notification and the log both carry the translated code, not the server's
                // own.
                const int32_t code = TQACallBackObject::paymentErrorCode(response.code);
                postPaymentNotification("TQAInnerPaymentFailedNotification",
                                        TQACallBackObject::callBackWithCode(code, serial));
                PLATFORMKIT_DEBUG_LOG("订单生成失败，原因：%i", code);
                return;
            }
            PLATFORMKIT_DEBUG_LOG("生成订单成功");
            const std::string orderId = readString(response.json.get(), "orderId").value_or("");
            // Moves the order step to the main queue, since this class and the handler are main
            // thread only.
            KitMainQueue::shared().dispatchAsync([this, alive, payInfo, orderId] {
                // Tested again because the object can be destroyed between queuing and running.
                if (alive.expired())
                {
                    return;
                }
                // Recorded before the SDK is called, so a result naming this order finds it
                // pending.
                m_callBackInstance->addOrderSerial(orderId);
                // Another pay info type is still accepted; it is sent with an empty role and
                // server 0.
                const auto* ppInfo = dynamic_cast<const TQAPPPayInfo*>(payInfo.get());
                // The SDK gets the price divided by 100: a productPrice of 600 is sent as 6.
                PPAppPlatformKit::sharedInstance().exchangeGoods(
                    static_cast<int32_t>(payInfo->productPrice / 100), orderId,
                    payInfo->productName.value_or(""),
                    ppInfo != nullptr ? ppInfo->roleId.value_or("") : std::string(),
                    ppInfo != nullptr ? ppInfo->channelServerId : 0);
                KitNotificationCenter::defaultCenter().post(
                    "TQAPlatformDidCreateOrderNotification",
                    TQACallBackObject::make(0, "成功生成订单", orderId));
                hidePaymentHud();
            });
        },
        [this, alive, serial](const std::string& reason) {
            if (alive.expired())
            {
                return;
            }
            PLATFORMKIT_DEBUG_LOG("生成订单失败, error:%s", reason.c_str());
            // This callback brings a reason text but no response code, so the fixed code 2001 is
            // reported.
            postPaymentNotification("TQAInnerPaymentFailedNotification",
                                    TQACallBackObject::callBackWithCode(2001, serial));
        });
}

void* TQAPlatformPPKit::realPlatformInstance()
{
    return &PPAppPlatformKit::sharedInstance();
}

PPPlatformCallBackHandler& TQAPlatformPPKit::getCallBackInstance()
{
    return *m_callBackInstance;
}

// Null until platformInitWithConfigrue accepts a record. A further initialisation replaces the
// object, so callers should not keep the pointer.
const TQAInitialPPConfigure* TQAPlatformPPKit::getInitialConfigure() const
{
    return m_initialConfigure.get();
}

} // namespace platformkit
