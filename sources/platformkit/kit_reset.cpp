/*
 * Undoes process-wide settings and cached state by calling a reset, release or setter on each
 * component in turn. The shared objects come first, then the replaceable hooks, which are given
 * null, and the plain settings, which are given fixed values. The function keeps no record of what
 * was changed, so a new global setting stays changed between tests until it gets its own line
 * here.
 */
#include "platformkit/kit_reset.h"

#include "platformkit/KitMainQueue.h"
#include "platformkit/KitNotificationCenter.h"
#include "platformkit/TQAPlatformConfigHelper.h"
#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/TQAPlatformKit.h"
#include "platformkit/channel/PPAppPlatformKit.h"
#include "platformkit/channel/PPPlatformCallBackHandler.h"
#include "platformkit/crypto/TQAEncryptionHelper.h"
#include "platformkit/kit_debug_log.h"
#include "platformkit/payment/PendingOrderStore.h"
#include "platformkit/payment/TQAPlatformCore.h"
#include "platformkit/server/KitHttpTransport.h"
#include "platformkit/server/TQAEncryptionHTTPClient.h"
#include "platformkit/statistics/TQADeviceHelper.h"
#include "platformkit/statistics/TQAStatistics.h"

namespace platformkit
{

void resetPlatformKit()
{
    TQAPlatformKit::resetForTests();
    KitNotificationCenter::defaultCenter().reset();
    KitMainQueue::shared().reset();
    TQAPlatformInfoCenter::sharedInstance().reset();
    TQAEncryptionHelper::sharedInstance().reset();
    TQAPlatformConfigHelper::sharedInstance().reset();
    TQAEncryptionHTTPClient::releaseSharedClient();
    PPAppPlatformKit::sharedInstance().reset();
    PPUIKit::reset();
    PPPlatformCallBackHandler::setContactText("");
    // Null makes the order store read the system clock again, so orders pushed later are not
    // stamped by a test's clock.
    PendingOrderStore::setClock(nullptr);
    KitHttpTransport::install(nullptr);
    KitHttpTransport::setTimeoutSeconds(10);
    TQADeviceHelper::install(nullptr);
    TQADeviceHelper::setInterfaceName("en0");
    TQAStatistics::setNetworkStatus("");
    setDebugLogSink(nullptr);
    // With no presenter set, showKitAlert writes alerts to the engine log.
    setKitAlertPresenter(nullptr);
}

} // namespace platformkit
