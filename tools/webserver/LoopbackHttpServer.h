#pragma once

#include "webserver/LoopbackListener.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// An HTTP/1.1 server for tests and benchmarks on 127.0.0.1 and an ephemeral port, optionally over
// TLS with a given certificate. One thread serves one connection at a time, one request per
// connection. Routes answer by path; an unknown path answers 404. It records every request it read
// and stops (joining its thread) when destroyed; a trickled answer ends within its time bound.
class LoopbackHttpServer : public LoopbackListener
{
public:
    struct Request
    {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers; // names lower-cased
        std::string body;
    };

    struct Response
    {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // When not 0, the body is sent one byte per this many milliseconds, for at most
        // trickleLimitMs in all, after a Content-Length that promises it whole.
        int trickleMs = 0;
        int trickleLimitMs = 5000;
    };

    using Handler = std::function<Response(const Request&)>;

    // Empty paths: plain HTTP.
    explicit LoopbackHttpServer(const std::string& certificatePath = "",
                                const std::string& keyPath = "");
    ~LoopbackHttpServer() override;

    // "http://127.0.0.1:<port>" + path (https when serving TLS).
    std::string url(const std::string& path) const;

    void route(const std::string& path, const Response& response);
    void route(const std::string& path, Handler handler);

    std::vector<Request> takeRequests();

private:
    void serveConnection(LoopbackChannel& channel) override;

    std::mutex m_mutex;
    std::map<std::string, Handler> m_routes;
    std::vector<Request> m_requests;
};
