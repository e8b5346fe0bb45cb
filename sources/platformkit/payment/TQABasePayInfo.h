#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platformkit
{

// A purchase as the game describes it. Prices are in hundredths of the currency unit.
struct TQABasePayInfo
{
    TQABasePayInfo(uint32_t price, std::optional<std::string> serial,
                   std::optional<std::string> name, int32_t serverId,
                   std::optional<std::string> ext)
        : productPrice(price), orderSerial(std::move(serial)), productName(std::move(name)),
          gameServerId(serverId), extInfo(std::move(ext))
    {
    }
    virtual ~TQABasePayInfo() = default;

    // The item count only some channels' purchases carry; 0 when the channel has none.
    virtual long long productCount() const
    {
        return 0;
    }

    uint32_t productPrice;
    std::optional<std::string> orderSerial;
    std::optional<std::string> productName;
    // -1: none.
    int32_t gameServerId;
    std::optional<std::string> extInfo;
};

// A purchase on the PP channel: the role and the channel's server.
struct TQAPPPayInfo : TQABasePayInfo
{
    using TQABasePayInfo::TQABasePayInfo;

    std::optional<std::string> roleId = std::string("0");
    int32_t channelServerId = 0;
};

} // namespace platformkit
