/*
 * Answers reachability questions from the machine's interface list and the name resolver, without
 * connecting to the host asked about. Both status queries, and host checks for addresses other
 * than loopback, come down to hasExternalInterface, which reads the interfaces anew on each call,
 * so no answer is cached. Callers get their provider through current, which falls back to a static
 * desktop one while nothing is installed.
 */
#include "services/network/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace engine2d::extra
{

namespace
{

// A desktop has no mobile network: an interface that is up, running and not the loopback
// one, with an address, counts as Wi-Fi.
class InterfaceReachability : public Reachability
{
public:
    int getInternetStatus() override
    {
        return hasExternalInterface() ? kSGNetworkStatusReachableViaWiFi
                                      : kSGNetworkStatusNotReachable;
    }

    bool isLocalWiFiReachable() override
    {
        return hasExternalInterface();
    }

    bool isHostReachable(const std::string& host) override
    {
        // A name that resolves names a reachable host when a route out exists; an address on
        // this machine is reachable without one.
        addrinfo hints = {};
        // Naming one socket type keeps getaddrinfo from listing the same address once per type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        {
            return false;
        }
        bool reachable = false;
        // Stops at the first address that counts; the list is freed after the loop on either
        // outcome.
        for (addrinfo* entry = found; entry != nullptr && !reachable; entry = entry->ai_next)
        {
            reachable = isLoopback(entry->ai_addr) || hasExternalInterface();
        }
        freeaddrinfo(found);
        return reachable;
    }

private:
    static bool isLoopback(const sockaddr* address)
    {
        if (address->sa_family == AF_INET)
        {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
            return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
        }
        if (address->sa_family == AF_INET6)
        {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
            return IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
        }
        return false;
    }

    static bool hasExternalInterface()
    {
        ifaddrs* interfaces = nullptr;
        if (getifaddrs(&interfaces) != 0)
        {
            return false;
        }
        bool found = false;
        for (ifaddrs* entry = interfaces; entry != nullptr && !found; entry = entry->ifa_next)
        {
            const unsigned int wanted = IFF_UP | IFF_RUNNING;
            // An entry may come without an address, so the null test must precede the family test.
            // Both wanted flags have to be set.
            found =
                entry->ifa_addr != nullptr && (entry->ifa_flags & wanted) == wanted &&
                (entry->ifa_flags & IFF_LOOPBACK) == 0 &&
                (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        }
        freeifaddrs(interfaces);
        return found;
    }
};

Reachability* g_installed = nullptr;

} // namespace

Reachability* Reachability::current()
{
    static InterfaceReachability desktop;
    return g_installed != nullptr ? g_installed : &desktop;
}

void Reachability::install(Reachability* reachability)
{
    g_installed = reachability;
}

} // namespace engine2d::extra
