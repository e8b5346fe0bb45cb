/*
 * Answers a login and an order route on a loopback HTTP server with replies that can be replaced
 * at run time, and keeps the requests it got. A route handler copies its current reply, then
 * answer() opens and records the request and builds the response for the chosen fault. m_mutex
 * guards the replies, the order count and the recorded requests, which handlers share with the
 * setters and takeRequests.
 */
#include "kitserver/KitTestServer.h"

#include "kitserver/kit_envelope.h"

#include <cstring>
#include <utility>

namespace kittool
{

KitTestServer::KitTestServer(const std::string& appKey, const std::string& certificatePath,
                             const std::string& keyPath)
    : m_appKey(appKey),
      m_login{Fault::kNone,
              R"({"code":0,"msg":"ok","uid":"10001","username":"player","token":"kit-token","password":"pw"})"},
      m_order{Fault::kNone, R"({"code":0,"msg":"ok","orderId":"K-{n}"})"},
      m_server(std::make_unique<LoopbackHttpServer>(certificatePath, keyPath))
{
    // The handlers hold `this`, so the object must stay in place while they can be called.
    m_server->route("/sdkapi/user/login", [this](const LoopbackHttpServer::Request& request) {
        Answer chosen;
        {
            // Released before answer(), which locks the same mutex again; a std::mutex must not be
            // locked twice by one thread.
            std::lock_guard<std::mutex> lock(m_mutex);
            chosen = m_login;
        }
        return answer(request, chosen);
    });
    m_server->route("/sdkapi/bill/preBilling", [this](const LoopbackHttpServer::Request& request) {
        Answer chosen;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            chosen = m_order;
            // Counts every order request, even if the reply has no mark. The number replaces the
            // first mark in the copy, so m_order keeps its mark for the next order.
            ++m_orderCount;
            const size_t mark = chosen.json.find(kOrderNumberMark);
            if (mark != std::string::npos)
            {
                chosen.json.replace(mark, std::strlen(kOrderNumberMark),
                                    std::to_string(m_orderCount));
            }
        }
        return answer(request, chosen);
    });
}

std::string KitTestServer::baseURL() const
{
    return m_server->url("/sdkapi/");
}

int KitTestServer::getPort() const
{
    return m_server->getPort();
}

void KitTestServer::setLoginAnswer(const Answer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_login = answer;
}

void KitTestServer::setOrderAnswer(const Answer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_order = answer;
}

// Empties the list as it hands it over, so a second call gives only what has come in since.
std::vector<KitTestServer::Received> KitTestServer::takeRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_received, {});
}

LoopbackHttpServer::Response KitTestServer::answer(const LoopbackHttpServer::Request& request,
                                                   const Answer& chosen)
{
    Received received;
    received.path = request.path;
    const auto header = [&request](const char* name) {
        const auto found = request.headers.find(name);
        return found != request.headers.end() ? found->second : std::string();
    };
    received.appIdHeader = header("appid");
    received.contentType = header("content-type");
    // A body that does not open is still recorded, under this text, and still gets the chosen
    // reply.
    received.json = openEnvelope(request.body, m_appKey).value_or("<undecipherable>");
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the response is built, so a client that has its reply finds the request
        // in takeRequests.
        m_received.push_back(received);
    }

    LoopbackHttpServer::Response response;
    switch (chosen.fault)
    {
    case Fault::kNone:
        response.body = sealEnvelope(chosen.json, m_appKey).value_or("");
        break;
    // The body is sealed as in a normal reply; only the status tells of the fault.
    case Fault::kBadStatus:
        response.status = 500;
        response.body = sealEnvelope(chosen.json, m_appKey).value_or("");
        break;
    // Sends the JSON as it is, without an envelope.
    case Fault::kUndecipherable:
        response.body = chosen.json;
        break;
    // The envelope is sound but holds a code alone; the chosen JSON is not used.
    case Fault::kMissingFields:
        response.body = sealEnvelope(R"({"code":0})", m_appKey).value_or("");
        break;
    case Fault::kSlow:
        response.body = sealEnvelope(chosen.json, m_appKey).value_or("");
        response.trickleMs = 1000;
        response.trickleLimitMs = 4000;
        break;
    }
    return response;
}

} // namespace kittool
