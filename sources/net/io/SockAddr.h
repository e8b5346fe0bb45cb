#pragma once

#include "net/Octets.h"

#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace GNET
{

// A socket address, IPv4 or IPv6, held as the bytes of its sockaddr. Empty means no address.
class SockAddr : public Octets
{
public:
    SockAddr() = default;
    SockAddr(const sockaddr* address, socklen_t length);

    // AF_INET, AF_INET6, or AF_UNSPEC when empty.
    int GetFamily() const;
    const sockaddr* GetAddress() const;
    socklen_t GetLength() const;
    // "127.0.0.1" or "::1"; empty when there is no address.
    std::string GetText() const;
    uint16_t GetPort() const;

    // The numeric address text (IPv4 dotted or IPv6) with the port; empty when the text is
    // not a numeric address.
    static SockAddr FromNumeric(const std::string& text, uint16_t port);
};

} // namespace GNET
