/*
 * Connects the platform kit to the scripts' side: initsdk spreads the loaded settings over the
 * kit's parts, subscribes to the kit's notifications and then configures the kit. From there on
 * the notification handlers do the work, each updating CSdkManager's login state, calling the
 * script handlers through SdkFacade, or writing a log line. The order between the state change and
 * the script call matters, because a script handler may make a new request before it returns.
 * shutdown undoes the subscription and the manager's installation, after which initsdk can run
 * again.
 */
#include "app/sdk/SdkKitBridge.h"

#include "app/sdk/CSdkManager.h"
#include "app/sdk/SdkFacade.h"
#include "core/log/SGLog.h"
#include "core/platform/TlsTrust.h"
#include "platformkit/KitMainQueue.h"
#include "platformkit/KitNotificationCenter.h"
#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/TQAPlatformKit.h"
#include "platformkit/channel/PPAppPlatformKit.h"
#include "platformkit/channel/PPPlatformCallBackHandler.h"
#include "platformkit/kit_json.h"

#include <string>
#include <thread>

namespace app
{

namespace
{

using platformkit::KitNotification;
using platformkit::KitNotificationCenter;

// The payload is a variant, and only its string alternative is an order id. A notification without
// an object, or with another kind of payload, gives no value, which the scripts receive as a null
// order id.
std::optional<std::string> orderIdOf(const KitNotification& notification)
{
    if (notification.object == nullptr)
    {
        return std::nullopt;
    }
    if (const auto* orderId = std::get_if<std::string>(&notification.object->object))
    {
        return *orderId;
    }
    return std::nullopt;
}

void didReceiveLoginSucceed(const KitNotification&)
{
    platformkit::TQAPlatformKit* kit = platformkit::TQAPlatformKit::sharedInstance();
    // Without a kit there is no user id or token to report, so the login state stays as it was and
    // the scripts hear nothing.
    if (kit == nullptr)
    {
        return;
    }
    // Escaped properly: an id or a token with a quote must not break the scripts' JSON.
    const std::string text = platformkit::KitJsonWriter()
                                 .add("userid", kit->userId().value_or(""))
                                 .add("token", kit->token().value_or(""))
                                 .text();
    // Counted first: a payment the login handler asks for finds the player logged in.
    CSdkManager::getInstance().setLoggedIn(true);
    SdkFacade::getInstance().callLoginCallBack(0, text.c_str());
}

void didReceiveLoginFailed(const KitNotification& notification)
{
    // A failed attempt also clears a login that was still marked as active.
    CSdkManager::getInstance().setLoggedIn(false);
    // The scripts are not called: their login handler knows only success and logout codes.
    const int code = notification.object != nullptr ? notification.object->code : 0;
    engine2d::SGLogError("sdk: the kit login failed with code %d", code);
}

void didReceivePayment(const KitNotification& notification, bool isSuccess)
{
    const int code = notification.object != nullptr ? notification.object->code : 0;
    const std::string message = notification.object != nullptr ? notification.object->message : "";
    // Held in a local, like the message, so that the pointers passed to the facade stay valid
    // until the script handler has returned.
    const std::optional<std::string> orderId = orderIdOf(notification);
    if (isSuccess)
    {
        engine2d::SGLogInfo("购买成功");
        SdkFacade::getInstance().callPaySucceedCallBack(code, message.c_str(),
                                                        orderId ? orderId->c_str() : nullptr);
        return;
    }
    // For code 2009 the log text adds that the actual outcome has to be confirmed with the server.
    // The scripts still get it through the failure handler and can tell it apart by the code. Both
    // formats take exactly one string, so they share the argument.
    engine2d::SGLogWarning(code == 2009 ? "购买失败 -- 原因：%s,具体购买结果请向服务器确认"
                                       : "购买失败 -- 原因：%s",
                          message.c_str());
    SdkFacade::getInstance().callPayFailedCallBack(code, message.c_str(),
                                                   orderId ? orderId->c_str() : nullptr);
}

void didReceiveLogoutSucceed(const KitNotification&)
{
    engine2d::SGLogInfo("用户注销成功!");
    // Has to come before the callback: a login() the scripts make from inside it is then
    // swallowed. If they make none, the flag stays up and swallows the next one instead.
    CSdkManager::getInstance().setJustLoggedOut(true);
    SdkFacade::getInstance().callLoginCallBack(2, "1");
    // Cleared only once the handler has returned, so isLoggedIn() is still true inside it. A
    // second login() from there therefore does not reach the kit either.
    CSdkManager::getInstance().setLoggedIn(false);
}

} // namespace

SdkKitBridge& SdkKitBridge::sharedInstance()
{
    static SdkKitBridge bridge;
    return bridge;
}

// May run again with other settings: the values are applied anew, while the observers are added
// once.
void SdkKitBridge::initsdk(const KitSettings& settings, const std::string& channelConfigPath)
{
    engine2d::SGLogInfo("ios skd manager init sdk ++++++++++++++++++++++++++");
    // The kit's calls from other threads wait for this one, which drains the kit's queue.
    platformkit::KitMainQueue::shared().setMainThread(std::this_thread::get_id());
    CSdkManager& manager = CSdkManager::getInstance();
    manager.setUserCenterName(settings.userCenterName);
    // Installed before the kit is looked up, so even without a kit the facade has a manager and
    // getLoginType() gives 3.
    SdkFacade::getInstance().setSdkManager(&manager);

    platformkit::TQAPlatformInfoCenter& center = platformkit::TQAPlatformInfoCenter::sharedInstance();
    center.kitServerURL = settings.kitServerURL;
    center.statisticsURL = settings.statisticsURL;
    center.bundleIdentifier = settings.bundleIdentifier;
    // An empty setting makes no call, so a file set by an earlier initsdk is left in force.
    if (!settings.certificateAuthorityFile.empty())
    {
        engine2d::TlsTrust::setCertificateAuthorityFile(settings.certificateAuthorityFile);
    }
    platformkit::PPPlatformCallBackHandler::setContactText(settings.channelContact);
    // A reference to the kit's own object: the assignments below take effect there, not on a copy.
    platformkit::PPSimulation& simulation = platformkit::PPAppPlatformKit::sharedInstance().simulation();
    simulation.isLoginAccepted = settings.isChannelLoginAccepted;
    simulation.loginString = settings.channelLoginString;
    simulation.payResult = settings.channelPayResult;
    simulation.pluginResult = settings.channelPluginResult;
    simulation.delayMs = settings.channelDelayMs;

    // Stored before configPlatform because the failure observer reads the member when it runs, not
    // when it is added; after a repeated initsdk it sees the latest settings.
    m_isKitConfigured = settings.isConfigured;
    platformkit::TQAPlatformKit* kit = platformkit::TQAPlatformKit::sharedInstance();
    if (kit == nullptr)
    {
        return;
    }
    kit->switchToDebugMode(settings.isDebugMode);
    // Without this check a second initsdk would register the handlers again, and one payment
    // result could reach the scripts twice. The flag is set only past the null check above, so a
    // call that found no kit leaves the subscribing to a later one.
    if (!m_isSubscribed)
    {
        m_isSubscribed = true;
        KitNotificationCenter& notifications = KitNotificationCenter::defaultCenter();
        // Builds an observer that logs a fixed line. It captures the pointer, not the text, so it
        // may be given only strings that outlive the subscription, such as the literals below.
        const auto logLine = [](const char* line) {
            return [line](const KitNotification&) { engine2d::SGLogInfo("sdk: %s", line); };
        };
        notifications.addObserver("TQAPlatformInitializationSucceedNotification", this,
                                  logLine("the platform kit is ready"));
        // Without settings the kit cannot start, which the settings' loading has said.
        notifications.addObserver("TQAPlatformInitializationFailedNotification", this,
                                  [this](const KitNotification&)
                                  {
                                      if (m_isKitConfigured)
                                      {
                                          engine2d::SGLogError(
                                              "sdk: the platform kit could not start");
                                      }
                                  });
        notifications.addObserver("TQAPlatformLoginSucceedNotification", this,
                                  didReceiveLoginSucceed);
        notifications.addObserver("TQAPlatformLoginFailedNotification", this,
                                  didReceiveLoginFailed);
        // Both payment outcomes share one handler; the wrapper supplies the success flag from the
        // notification's name, not from the result code.
        notifications.addObserver(
            "TQAPlatformPaymentSucceedNotification", this,
            [](const KitNotification& notification) { didReceivePayment(notification, true); });
        notifications.addObserver(
            "TQAPlatformPaymentFailedNotification", this,
            [](const KitNotification& notification) { didReceivePayment(notification, false); });
        notifications.addObserver("TQAPlatformLogoutSucceedNotification", this,
                                  didReceiveLogoutSucceed);
        notifications.addObserver("TQAPlatformDidClosePageViewNotification", this,
                                  logLine("the channel's page closed"));
        notifications.addObserver("TQAPlatformDidCloseWebViewNotification", this,
                                  logLine("the channel's web page closed"));
    }
    // Comes last so that the observers are in place when the kit announces whether it started, and
    // so that the server addresses and the channel's simulation are already set.
    kit->configPlatform(platformkit::TQAConfigure(channelConfigPath, settings.kitAppId,
                                                  settings.kitAppKey));
}

void SdkKitBridge::shutdown()
{
    // The observers go first, so no later notification can mark the player as logged in after the
    // reset below.
    KitNotificationCenter::defaultCenter().removeObservers(this);
    // Lets the next initsdk subscribe again.
    m_isSubscribed = false;
    // Removes only the manager that initsdk installed; another one set on the facade since then,
    // such as a test's fake, stays. The facade's handler ids are kept too.
    if (SdkFacade::getInstance().getSdkManager() == &CSdkManager::getInstance())
    {
        SdkFacade::getInstance().setSdkManager(nullptr);
    }
    CSdkManager::getInstance().reset();
}

void SdkKitBridge::applicationWillTerminate()
{
    // Only leaves a trace in the log; the subscriptions and the manager stay until shutdown is
    // called.
    engine2d::SGLogInfo("---- applicationWillTerminate");
}

} // namespace app
