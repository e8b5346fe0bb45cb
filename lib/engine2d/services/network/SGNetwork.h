#pragma once

#include <string>

namespace engine2d::extra
{

class SGHTTPRequest;

// Network queries and the one-call HTTP request scripts use. Static; main thread only.
class SGNetwork
{
public:
    static bool isLocalWiFiAvailable();
    static bool isInternetConnectionAvailable();
    static bool isHostNameReachable(const char* hostName);
    // One of the kSGNetworkStatus values.
    static int getInternetConnectionStatus();
    // A request with the script listener, already started; autoreleased, null on failure.
    static SGHTTPRequest* createHTTPRequest(int listener, const char* url, int method);
};

} // namespace engine2d::extra
