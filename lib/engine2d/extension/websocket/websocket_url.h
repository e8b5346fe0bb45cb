#pragma once

#include <string>

namespace engine2d::extension
{

// Where a WebSocket URL leads.
struct WebSocketAddress
{
    std::string host;
    int port = 80;
    std::string path = "/";
    bool isSecure = false;
};

// Splits "ws://host:port/path" and "wss://host:port/path". Without a port, ws goes to 80 and
// wss to 443; without a path the path is "/". The host is the text before the first ":" or,
// without one, before the first "/".
WebSocketAddress parseWebSocketUrl(const std::string& url);

} // namespace engine2d::extension
