#pragma once

#include "platformkit/KitProgressHud.h"

#include <memory>
#include <optional>
#include <string>

namespace platformkit
{

// The channel-independent half of a channel handler: the kit-server login that turns a
// channel's login proof into a kit user, and the inner notifications of login and
// initialisation failures. Main thread only.
class BasePlatformCallBackHandler
{
public:
    virtual ~BasePlatformCallBackHandler();

    // Posts "TQAInnerInitializationFailedNotification" with the text.
    void initFailedWithMessage(const std::string& message);

    // Starts the kit-server login; a missing value fails it at once. version: the variant
    // with a version sends it, the other leaves it out.
    void thirdPartyUserLoginTQAServer(const std::optional<std::string>& userId,
                                      const std::optional<std::string>& token,
                                      std::optional<int> channelId,
                                      const std::optional<std::string>& extraJson,
                                      const std::optional<std::string>& version);
    // Sends "user/login" with the JSON parameters.
    void userLoginWithParameters(const std::string& jsonParameters);
    // The kit-server login failed: notification 1002, the channel logout, the user cleared.
    void TQAServerLoginFailed(const std::string& reason);
    // The channel's own login failed: notification 1001, the user cleared.
    void userLoginChannelPlatformFailed();

    // Hooks for the channel handlers.
    virtual void userLoginChannelPlatformSucceed();
    virtual void getUserInfoSecurity();
    virtual void logoutChannelPlatformForTQAPlatformLoginFailed() = 0;

    // The progress view has hidden: it goes.
    void hudWasHidden();
    const std::unique_ptr<KitProgressHud>& getProgressHud() const;

protected:
    // Shows a new progress view with the label (queued, as an animated show).
    void showProgressHud(const std::string& label);
    // Hides the progress view from the main queue after the delay; hudWasHidden follows.
    void hideProgressHud(int delayMs);
    // Expires with the handler: queued work checks it before touching the handler.
    std::weak_ptr<bool> aliveToken() const;

private:
    std::unique_ptr<KitProgressHud> m_progressHud;
    std::shared_ptr<bool> m_isAlive = std::make_shared<bool>(true);
};

} // namespace platformkit
