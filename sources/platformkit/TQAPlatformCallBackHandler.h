#pragma once

#include "platformkit/server/BasePlatformCallBackHandler.h"

namespace platformkit
{

// Re-posts each inner kit notification under its public name on the main thread, with the
// inner object (null for the two initialisation notifications).
class TQAPlatformCallBackHandler : public BasePlatformCallBackHandler
{
public:
    ~TQAPlatformCallBackHandler() override;

    // Attaches the nine re-posting observers to the default centre.
    void registerNotification();

    void logoutChannelPlatformForTQAPlatformLoginFailed() override;
};

// The inner names of the logout and close events.
extern const char* const kTqUniversalPlatformDidLogoutInnerNotification;
extern const char* const kTqUniversalPlatformDidCloseWebViewInnerNotification;
extern const char* const kTqUniversalPlatformDidClosePageViewInnerNotification;

} // namespace platformkit
