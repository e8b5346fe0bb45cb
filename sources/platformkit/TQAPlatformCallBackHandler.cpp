/*
 * Carries the kit's inner notifications over to the public names a game listens for. A fixed table
 * pairs the names; registerNotification attaches one observer per row to the default centre, and
 * the observer builds a fresh notification and posts it through the main queue. The destructor
 * detaches the observers, which are registered under the handler's own address.
 */
#include "platformkit/TQAPlatformCallBackHandler.h"

#include "platformkit/KitMainQueue.h"
#include "platformkit/KitNotificationCenter.h"

namespace platformkit
{

const char* const kTqUniversalPlatformDidLogoutInnerNotification =
    "TqUniversalPlatformDidLogoutInnerNotification";
const char* const kTqUniversalPlatformDidCloseWebViewInnerNotification =
    "TqUniversalPlatformDidCloseWebViewInnerNotification";
const char* const kTqUniversalPlatformDidClosePageViewInnerNotification =
    "TqUniversalPlatformDidClosePageViewInnerNotification";

namespace
{

struct Route
{
    const char* inner;
    const char* publicName;
    // When true, the inner object is left behind and listeners get the name with a null object.
    bool isObjectDropped;
};

// The logout and close rows reuse the constants above, which PPPlatformCallBackHandler also posts
// under; the other inner names are literals that must match the poster's text exactly.
const Route kRoutes[] = {
    {"TQAInnerInitializationSucceedNotification", "TQAPlatformInitializationSucceedNotification",
     true},
    {"TQAInnerInitializationFailedNotification", "TQAPlatformInitializationFailedNotification",
     true},
    {"TQAInnerLoginSucceedNotification", "TQAPlatformLoginSucceedNotification", false},
    {"TQAInnerLoginFailedNotification", "TQAPlatformLoginFailedNotification", false},
    {"TQAInnerPaymentSucceedNotification", "TQAPlatformPaymentSucceedNotification", false},
    {"TQAInnerPaymentFailedNotification", "TQAPlatformPaymentFailedNotification", false},
    {kTqUniversalPlatformDidLogoutInnerNotification, "TQAPlatformLogoutSucceedNotification",
     false},
    {kTqUniversalPlatformDidCloseWebViewInnerNotification,
     "TQAPlatformDidCloseWebViewNotification", false},
    {kTqUniversalPlatformDidClosePageViewInnerNotification,
     "TQAPlatformDidClosePageViewNotification", false},
};

} // namespace

TQAPlatformCallBackHandler::~TQAPlatformCallBackHandler()
{
    KitNotificationCenter::defaultCenter().removeObservers(this);
}

void TQAPlatformCallBackHandler::registerNotification()
{
    for (const Route& route : kRoutes)
    {
        KitNotificationCenter::defaultCenter().addObserver(
            route.inner, this, [route](const KitNotification& inner) {
                // Just the name and, where the row allows it, the object cross over; the inner
                // text and billNo do not.
                KitNotification outer;
                outer.name = route.publicName;
                if (!route.isObjectDropped)
                {
                    outer.object = inner.object;
                }
                // dispatchSync returns after the post has run, so capturing the local by reference
                // is valid; an asynchronous dispatch would need a copy.
                KitMainQueue::shared().dispatchSync(
                    [&outer] { KitNotificationCenter::defaultCenter().post(outer); });
            });
    }
}

void TQAPlatformCallBackHandler::logoutChannelPlatformForTQAPlatformLoginFailed()
{
}

} // namespace platformkit
