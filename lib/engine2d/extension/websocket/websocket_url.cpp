/*
 * Cuts a WebSocket URL into its parts by removing the scheme first and then searching the
 * remainder for the first colon and the slash that follows.
 */
#include "extension/websocket/websocket_url.h"

#include <cctype>

namespace engine2d::extension
{

WebSocketAddress parseWebSocketUrl(const std::string& url)
{
    WebSocketAddress address;
    std::string rest = url;
    if (rest.rfind("ws://", 0) == 0)
    {
        rest.erase(0, 5);
    }
    else if (rest.rfind("wss://", 0) == 0)
    {
        rest.erase(0, 6);
        address.isSecure = true;
        address.port = 443;
    }
    const size_t colon = rest.find(':');
    if (colon != std::string::npos)
    {
        int port = 0;
        size_t i = colon + 1;
        // Reading stops once the value reaches 65536, so a long run of digits cannot overflow the
        // int. "8080" builds up as 8, 80, 808, 8080.
        for (; i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])) && port < 65536;
             ++i)
        {
            port = port * 10 + (rest[i] - '0');
        }
        address.port = port;
    }
    const size_t slash = rest.find('/', colon == std::string::npos ? 0 : colon);
    if (slash != std::string::npos)
    {
        address.path = rest.substr(slash);
    }
    address.host = rest.substr(0, colon != std::string::npos ? colon : slash);
    return address;
}

} // namespace engine2d::extension
