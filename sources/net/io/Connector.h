#pragma once

#include <string>

namespace GNET
{

// What a connection attempt was asked for: the host and port to resolve, and the numeric
// address to fall back on when resolution fails (empty for the scripts' connections). It is
// handed unchanged to the session's open and abort notifications.
struct Connector
{
    std::string host;
    std::string port;
    std::string address;
};

} // namespace GNET
