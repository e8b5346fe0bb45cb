#pragma once

#include <string>

namespace engine2d::extra
{

// Network status values scripts see.
constexpr int kSGNetworkStatusNotReachable = 0;
constexpr int kSGNetworkStatusReachableViaWiFi = 1;
constexpr int kSGNetworkStatusReachableViaWWAN = 2;

// Answers where the network can be reached, asked afresh on each call. The desktop
// implementation reads the machine's interfaces; tests install a fake. Main thread only.
class Reachability
{
public:
    virtual ~Reachability() = default;

    // One of the kSGNetworkStatus values for the internet connection.
    virtual int getInternetStatus() = 0;
    virtual bool isLocalWiFiReachable() = 0;
    virtual bool isHostReachable(const std::string& host) = 0;

    // The installed provider: the desktop one unless a test installed another.
    static Reachability* current();
    // Not owned; null puts the desktop provider back.
    static void install(Reachability* reachability);
};

} // namespace engine2d::extra
