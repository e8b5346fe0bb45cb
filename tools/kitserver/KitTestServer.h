#pragma once

#include "webserver/LoopbackHttpServer.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kittool
{

// A kit server on 127.0.0.1 for tests and the sample, over HTTPS with a given certificate:
// "/sdkapi/user/login" and "/sdkapi/bill/preBilling" answer enciphered JSON under the kit app
// key. Each answer can be spoiled on purpose. It keeps the deciphered request bodies. Orders
// are numbered: the default answer gives the order ids "K-1", "K-2" and so on.
class KitTestServer
{
public:
    enum class Fault
    {
        kNone,
        kBadStatus,      // 500 with an enciphered body
        kUndecipherable, // 200 with a plain JSON body
        kMissingFields,  // 200 with {"code":0} only
        kSlow,           // the body trickles for longer than a client waits
    };

    // In an order answer, stands for the number of the order request, counted from 1.
    static constexpr const char* kOrderNumberMark = "{n}";

    struct Answer
    {
        Fault fault = Fault::kNone;
        // The JSON object sent when there is no fault.
        std::string json;
    };

    KitTestServer(const std::string& appKey, const std::string& certificatePath,
                  const std::string& keyPath);

    // "https://127.0.0.1:<port>/sdkapi/".
    std::string baseURL() const;
    int getPort() const;

    void setLoginAnswer(const Answer& answer);
    void setOrderAnswer(const Answer& answer);

    struct Received
    {
        std::string path;
        std::string appIdHeader;
        std::string contentType;
        // The deciphered body, or "<undecipherable>".
        std::string json;
    };
    std::vector<Received> takeRequests();

private:
    LoopbackHttpServer::Response answer(const LoopbackHttpServer::Request& request,
                                        const Answer& answer);

    std::string m_appKey;
    std::mutex m_mutex;
    Answer m_login;
    Answer m_order;
    int m_orderCount = 0;
    std::vector<Received> m_received;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

} // namespace kittool
