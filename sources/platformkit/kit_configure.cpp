/*
 * Builds the configuration records and, as a side effect, publishes their credentials in the
 * shared info centre. Every construction overwrites the stored values, so the last record built
 * wins and an absent argument clears its entry.
 */
#include "platformkit/kit_configure.h"

#include "platformkit/TQAPlatformInfoCenter.h"

#include <utility>

namespace platformkit
{

TQAConfigure::TQAConfigure(std::optional<std::string> path, std::optional<std::string> kitAppId,
                           std::optional<std::string> kitAppKey)
    : configPath(std::move(path))
{
    TQAPlatformInfoCenter& center = TQAPlatformInfoCenter::sharedInstance();
    center.TQAAppId = std::move(kitAppId);
    center.TQAAppKey = std::move(kitAppKey);
}

TQAInitialConfigure::TQAInitialConfigure(std::optional<std::string> channelAppId,
                                         std::optional<std::string> channelAppKey,
                                         std::optional<std::string> kitAppId,
                                         std::optional<std::string> kitAppKey)
    : appId(std::move(channelAppId)), appKey(std::move(channelAppKey))
{
    TQAPlatformInfoCenter& center = TQAPlatformInfoCenter::sharedInstance();
    // Read from the members, because the channel parameters were already moved from in the
    // initialiser list.
    center.appId = appId;
    center.appKey = appKey;
    center.TQAAppId = std::move(kitAppId);
    center.TQAAppKey = std::move(kitAppKey);
}

} // namespace platformkit
