#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platformkit
{

// The kit's configuration from the game: the channel configuration file's path, and the kit
// app id and key, which the constructor writes into the info centre.
struct TQAConfigure
{
    TQAConfigure(std::optional<std::string> path, std::optional<std::string> kitAppId,
                 std::optional<std::string> kitAppKey);

    std::optional<std::string> configPath;
};

// The channel's credentials, written into the info centre with the kit's.
struct TQAInitialConfigure
{
    TQAInitialConfigure(std::optional<std::string> channelAppId,
                        std::optional<std::string> channelAppKey,
                        std::optional<std::string> kitAppId,
                        std::optional<std::string> kitAppKey);
    virtual ~TQAInitialConfigure() = default;

    std::optional<std::string> appId;
    std::optional<std::string> appKey;
};

// The PP channel's settings.
struct TQAInitialPPConfigure : TQAInitialConfigure
{
    using TQAInitialConfigure::TQAInitialConfigure;

    bool isLogOutPushLoginView = true;
    bool isOpenRecharge = true;
    std::optional<std::string> closeRechargeAlertMessage = std::string("充值服务已关闭");
    uint32_t supportOrientationMask = 30;
};

} // namespace platformkit
