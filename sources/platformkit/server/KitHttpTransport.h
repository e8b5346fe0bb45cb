#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platformkit
{

struct KitHttpRequest
{
    std::string method; // "GET" or "POST"
    std::string url;
    std::vector<std::string> headers; // "Name: value" lines
    std::string body;
};

struct KitHttpResult
{
    // False for a transport error (no connection, a time-out, a broken TLS handshake).
    bool isDelivered = false;
    int status = 0;
    std::string body;
    // The transport's reason when not delivered.
    std::string error;
};

// Sends the kit's HTTP requests. The outcome is reported once, on the main thread, from the
// main loop's frame updates. The default transport runs each request over libcurl with the
// peer's certificate and host name verified.
class KitHttpTransport
{
public:
    using Completion = std::function<void(const KitHttpResult&)>;

    virtual ~KitHttpTransport() = default;
    virtual void send(const KitHttpRequest& request, Completion completion) = 0;

    // The installed transport: the libcurl one unless a test installed another.
    static KitHttpTransport& current();
    // Not owned; null puts the libcurl transport back.
    static void install(KitHttpTransport* transport);

    // Requests sent whose outcome has not been reported yet.
    static int getPendingCount();

    // Seconds a request may take in all, 10 by default.
    static void setTimeoutSeconds(int seconds);
    static int getTimeoutSeconds();
};

} // namespace platformkit
