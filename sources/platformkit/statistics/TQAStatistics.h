#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platformkit
{

// The start-up statistics report: one fire-and-forget GET "open" to the statistics base URL
// with the app, channel and device fields as its query. Main thread only.
class TQAStatistics
{
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Sends the report; nothing without a kit app id. The result is ignored.
    static void statisticsForStart();

    // The report's fields in order; empty without a kit app id.
    static Parameters startParameters();
    // "key=value" pairs joined by "&", each side percent-escaped (only letters, digits and
    // "-_'*," stay as they are).
    static std::string queryText(const Parameters& parameters);
    // The text for "net" in place of the reachability provider's answer ("notReachable",
    // "WiFi" or "WWAN"); empty asks the provider again.
    static void setNetworkStatus(const std::string& status);
};

} // namespace platformkit
