/*
 * Fronts the channel adaptor with one process-wide instance. The constructor registers the
 * notification re-poster and then makes the adaptor; requests such as login and pay are run on the
 * main queue and forwarded to it, while the getters read on the caller's thread. A mutex guards
 * creation and release, and a flag keeps sharedInstance from building another instance after a
 * release.
 */
#include "platformkit/TQAPlatformKit.h"

#include "platformkit/KitMainQueue.h"
#include "platformkit/KitNotificationCenter.h"
#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/channel/TQAPlatformPPKit.h"
#include "platformkit/statistics/TQAStatistics.h"

#include <mutex>
#include <utility>

namespace platformkit
{

namespace
{

// Guards the pointer and the flag below, not the use of the returned instance: callers must be
// done with it before releaseInstance runs.
std::mutex g_instanceMutex;
TQAPlatformKit* g_instance = nullptr;
// Tells a released instance from one not made yet; the pointer is null in both cases.
bool g_isReleased = false;

} // namespace

TQAPlatformKit* TQAPlatformKit::sharedInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance == nullptr && !g_isReleased)
    {
        // The constructor runs with the mutex held, so nothing it reaches may call sharedInstance:
        // std::mutex cannot be locked twice by one thread.
        g_instance = new TQAPlatformKit();
    }
    return g_instance;
}

void TQAPlatformKit::releaseInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_isReleased)
    {
        return;
    }
    g_isReleased = true;
    // The destructor, too, runs under the mutex, with the same ban on calling back into
    // sharedInstance.
    delete g_instance;
    g_instance = nullptr;
}

void TQAPlatformKit::resetForTests()
{
    // Must come before the lock below, because releaseInstance takes the same mutex itself.
    releaseInstance();
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    g_isReleased = false;
}

TQAPlatformKit::TQAPlatformKit()
    : m_platformCallBackHandler(std::make_unique<TQAPlatformCallBackHandler>())
{
    // Registered before the adaptor exists, so an inner notification posted while the adaptor is
    // being built already finds its observer.
    m_platformCallBackHandler->registerNotification();
    m_platform = std::make_unique<TQAPlatformPPKit>();
}

TQAPlatformKit::~TQAPlatformKit()
{
    // The handler leaves the centre in its destructor; the adaptor leaves the SDK in its own.
    m_platformCallBackHandler.reset();
    // Goes second so that inner notifications posted during the adaptor's teardown are no longer
    // re-posted. Implicit destruction would do the reverse, as m_platform is declared last.
    m_platform.reset();
}

void TQAPlatformKit::switchToDebugMode(bool isOn)
{
    TQAPlatformInfoCenter::sharedInstance().isDebugMode = isOn;
}

void TQAPlatformKit::configPlatform(const TQAConfigure& configure)
{
    // Capturing by reference is valid because dispatchSync returns after the task has run; the
    // other forwarding calls rely on this too.
    KitMainQueue::shared().dispatchSync([&] { m_platform->platformConfig(configure); });
}

void TQAPlatformKit::registerAppWithConfigrue(const TQAInitialConfigure& configure)
{
    KitMainQueue::shared().dispatchSync([&] { m_platform->platformInitWithConfigrue(configure); });
}

void TQAPlatformKit::login()
{
    KitMainQueue::shared().dispatchSync([&] {
        TQAStatistics::statisticsForStart();
        m_platform->platformLogin();
    });
}

void TQAPlatformKit::logout()
{
    KitMainQueue::shared().dispatchSync([&] { m_platform->platformLogout(); });
}

std::optional<std::vector<std::string>> TQAPlatformKit::needsOfPay()
{
    return m_platform->platformKeysForPayment();
}

void TQAPlatformKit::payWithInfo(const std::map<std::string, std::string>& info)
{
    KitMainQueue::shared().dispatchSync([&] { m_platform->platformPayWithInfo(info); });
}

void TQAPlatformKit::pay(std::shared_ptr<const TQABasePayInfo> payInfo)
{
    KitMainQueue::shared().dispatchSync([&] { m_platform->platformPay(payInfo); });
}

void TQAPlatformKit::enterUserCenter()
{
    KitMainQueue::shared().dispatchSync([&] { m_platform->platformEnterUserCenter(); });
}

void TQAPlatformKit::enterAppBBS()
{
    KitMainQueue::shared().dispatchSync([&] { m_platform->platformEnterAppBBS(); });
}

void* TQAPlatformKit::currentRealPlatform()
{
    return m_platform->realPlatformInstance();
}

std::optional<std::string> TQAPlatformKit::userId()
{
    const std::shared_ptr<TQAUserInfo> user = m_platform->fetchUserInfo();
    // An empty result means either no user record or a record without an id, such as one cleared
    // by resetUserInfo.
    return user != nullptr ? user->userId : std::nullopt;
}

std::optional<std::string> TQAPlatformKit::token()
{
    const std::shared_ptr<TQAUserInfo> user = m_platform->fetchUserInfo();
    return user != nullptr ? user->token : std::nullopt;
}

std::optional<std::string> TQAPlatformKit::password()
{
    const std::shared_ptr<TQAUserInfo> user = m_platform->fetchUserInfo();
    return user != nullptr ? user->password : std::nullopt;
}

std::string TQAPlatformKit::TQAPlatformVersion()
{
    return TQAPlatformInfoCenter::sharedInstance().version;
}

// The reference is good until releaseInstance destroys the adaptor.
TQAPlatformCore& TQAPlatformKit::getPlatform()
{
    return *m_platform;
}

} // namespace platformkit
