/*
 * Keeps a socket address as the raw sockaddr bytes of its Octets base and reads the family, text
 * and port back out of them. The text and port readers check both family and size before casting
 * to the IPv4 or IPv6 layout, so an empty or short block gives an empty text or port 0.
 */
#include "net/io/SockAddr.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace GNET
{

SockAddr::SockAddr(const sockaddr* address, socklen_t length) : Octets(address, length)
{
}

int SockAddr::GetFamily() const
{
    if (size() < sizeof(sa_family_t))
    {
        return AF_UNSPEC;
    }
    return GetAddress()->sa_family;
}

const sockaddr* SockAddr::GetAddress() const
{
    return static_cast<const sockaddr*>(begin());
}

socklen_t SockAddr::GetLength() const
{
    return static_cast<socklen_t>(size());
}

std::string SockAddr::GetText() const
{
    // Sized for the longest IPv6 text, which also fits any IPv4 one. Zero-filled, so the result is
    // empty when neither branch runs.
    char text[INET6_ADDRSTRLEN] = {};
    if (GetFamily() == AF_INET && size() >= sizeof(sockaddr_in))
    {
        const auto* address = reinterpret_cast<const sockaddr_in*>(begin());
        inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    }
    else if (GetFamily() == AF_INET6 && size() >= sizeof(sockaddr_in6))
    {
        const auto* address = reinterpret_cast<const sockaddr_in6*>(begin());
        inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text);
    }
    return text;
}

uint16_t SockAddr::GetPort() const
{
    if (GetFamily() == AF_INET && size() >= sizeof(sockaddr_in))
    {
        // The port is stored in network byte order: the bytes 0x1F 0x90 read back as 8080.
        return ntohs(reinterpret_cast<const sockaddr_in*>(begin())->sin_port);
    }
    if (GetFamily() == AF_INET6 && size() >= sizeof(sockaddr_in6))
    {
        return ntohs(reinterpret_cast<const sockaddr_in6*>(begin())->sin6_port);
    }
    return 0;
}

SockAddr SockAddr::FromNumeric(const std::string& text, uint16_t port)
{
    // inet_pton returns 1 only for a numeric address, so a host name fails both attempts and ends
    // as the empty address.
    sockaddr_in v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4.sin_addr) == 1)
    {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        return SockAddr(reinterpret_cast<const sockaddr*>(&v4), sizeof v4);
    }
    sockaddr_in6 v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6.sin6_addr) == 1)
    {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        return SockAddr(reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
    }
    return SockAddr();
}

} // namespace GNET
