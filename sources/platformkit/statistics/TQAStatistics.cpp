/*
 * Sends one "start" report when asked: startParameters gathers app, channel, network and device
 * facts, queryText escapes them into a query, and statisticsForStart puts them on a GET to the
 * statistics URL. It shares URL joining and default headers with the kit client but skips that
 * client's enciphering. Without an app id nothing is sent. The outcome is ignored, so a lost
 * report has no effect on the program.
 */
#include "platformkit/statistics/TQAStatistics.h"

#include "services/network/Reachability.h"
#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/crypto/kit_crypto.h"
#include "platformkit/kit_debug_log.h"
#include "platformkit/server/KitHttpTransport.h"
#include "platformkit/server/TQAEncryptionHTTPClient.h"
#include "platformkit/statistics/TQADeviceHelper.h"

#include <cctype>
#include <cstring>

namespace platformkit
{

namespace
{

// Empty means no override, so setNetworkStatus("") goes back to asking Reachability.
std::string& networkStatusOverride()
{
    static std::string status;
    return status;
}

std::string networkStatus()
{
    if (!networkStatusOverride().empty())
    {
        return networkStatusOverride();
    }
    // Reachability may not exist yet; the report then says "unknown" instead of waiting for it.
    engine2d::extra::Reachability* reachability = engine2d::extra::Reachability::current();
    if (reachability == nullptr)
    {
        return "unknown";
    }
    switch (reachability->getInternetStatus())
    {
    case engine2d::extra::kSGNetworkStatusNotReachable:
        return "notReachable";
    case engine2d::extra::kSGNetworkStatusReachableViaWiFi:
        return "WiFi";
    case engine2d::extra::kSGNetworkStatusReachableViaWWAN:
        return "WWAN";
    default:
        return "unknown";
    }
}

// Keeps a field present with a readable value when its fact is empty.
std::string orUnknown(const std::string& value)
{
    return value.empty() ? "unknown" : value;
}

// Works byte by byte, so a UTF-8 character becomes several escapes. A dot is not in the kept set:
// its byte 0x2E splits into 2 and 14, giving "%2E". A space becomes "%20", not a plus sign.
std::string percentEscape(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text)
    {
        // isalnum is undefined for negative values, and a plain char above 0x7F may be negative;
        // the unsigned byte also keeps the shift below within the table.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || std::strchr("-_'*,", c) != nullptr)
        {
            escaped += c;
            continue;
        }
        escaped += '%';
        escaped += kHex[byte >> 4];
        escaped += kHex[byte & 0x0f];
    }
    return escaped;
}

} // namespace

void TQAStatistics::setNetworkStatus(const std::string& status)
{
    networkStatusOverride() = status;
}

TQAStatistics::Parameters TQAStatistics::startParameters()
{
    const TQAPlatformInfoCenter& center = TQAPlatformInfoCenter::sharedInstance();
    // The empty result is the signal to statisticsForStart that the report cannot be made.
    if (!center.TQAAppId)
    {
        return {};
    }
    // Time and identifier are read once and used twice: the sign is the MD5 of the two joined, so
    // a second reading of the clock could give a sign that does not match "ltime". The sign uses
    // the raw identifier, even where the field itself says "unknown".
    const std::string time = TQADeviceHelper::currentTimeStamp();
    const std::string udid = TQADeviceHelper::deviceUDID();
    return {
        {"appid", *center.TQAAppId},
        {"channel", std::to_string(center.channelId)},
        {"dt", orUnknown(TQADeviceHelper::deviceType())},
        {"ppi", orUnknown(TQADeviceHelper::devicePPI())},
        {"system", orUnknown(TQADeviceHelper::deviceSystem())},
        {"net", networkStatus()},
        {"isp", orUnknown(TQADeviceHelper::deviceCarrier())},
        {"ip", orUnknown(TQADeviceHelper::deviceIP())},
        {"ltime", orUnknown(time)},
        {"action", "start"},
        {"udid", orUnknown(udid)},
        {"platform", TQADeviceHelper::devicePlatform()},
        {"sign", orUnknown(md5Hex(time + udid))},
        {"dmem", orUnknown(TQADeviceHelper::deviceMemoryCapacity())},
    };
}

std::string TQAStatistics::queryText(const Parameters& parameters)
{
    std::string query;
    for (const auto& [key, value] : parameters)
    {
        // The first pair leaves at least a "=" in the query, so this test separates the later
        // ones: action/start and net/WiFi give "action=start&net=WiFi".
        if (!query.empty())
        {
            query += '&';
        }
        query += percentEscape(key) + "=" + percentEscape(value);
    }
    return query;
}

void TQAStatistics::statisticsForStart()
{
    const Parameters parameters = startParameters();
    if (parameters.empty())
    {
        PLATFORMKIT_DEBUG_LOG("统计失败：统计的时候TQAAppId为空");
        return;
    }
    // The values name the device: only the field names reach the log.
    std::string names;
    for (const auto& parameter : parameters)
    {
        names += parameter.first + " ";
    }
    PLATFORMKIT_DEBUG_LOG("statistics parameters %s", names.c_str());
    KitHttpRequest request;
    request.method = "GET";
    // The parameters are escaped already and are appended after the join, so resolveKitURL sees
    // only the base and the relative path.
    request.url = resolveKitURL(TQAPlatformInfoCenter::sharedInstance().statisticsURL, "open") +
                  "?" + queryText(parameters);
    request.headers = defaultClientHeaders();
    request.headers.push_back("Accept: application/json;");
    // The transport calls the completion without testing it, so an empty lambda is passed rather
    // than a null function.
    KitHttpTransport::current().send(request, [](const KitHttpResult&) {});
}

} // namespace platformkit
