/*
 * Forwards reachability questions to the shared Reachability object, and starts an HTTP request in
 * the same call that makes it.
 */
#include "services/network/SGNetwork.h"

#include "services/network/Reachability.h"
#include "services/network/SGHTTPRequest.h"

namespace engine2d::extra
{

bool SGNetwork::isLocalWiFiAvailable()
{
    return Reachability::current()->isLocalWiFiReachable();
}

bool SGNetwork::isInternetConnectionAvailable()
{
    // Any status other than "not reachable" counts as a connection, whatever its kind.
    return Reachability::current()->getInternetStatus() != kSGNetworkStatusNotReachable;
}

bool SGNetwork::isHostNameReachable(const char* hostName)
{
    // A null name is answered with false here and does not get as far as the lookup.
    return hostName != nullptr && Reachability::current()->isHostReachable(hostName);
}

int SGNetwork::getInternetConnectionStatus()
{
    return Reachability::current()->getInternetStatus();
}

SGHTTPRequest* SGNetwork::createHTTPRequest(int listener, const char* url, int method)
{
    SGHTTPRequest* request = SGHTTPRequest::createWithUrl(listener, url, method);
    if (request != nullptr)
    {
        request->start();
    }
    return request;
}

} // namespace engine2d::extra
