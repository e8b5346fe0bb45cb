/*
 * Turns a KitHttpRequest into an SGHTTPRequest transfer and brings its outcome back as one
 * KitHttpResult. send() creates a heap listener that owns the completion; the transfer reports to
 * it, it builds the result, deletes itself and calls the completion. A transfer that cannot start
 * takes the same way out through a queued call. The installed transport, the time-out and the
 * pending count are shared by all requests.
 */
#include "platformkit/server/KitHttpTransport.h"

#include "core/log/SGLog.h"
#include "services/network/SGHTTPRequest.h"
#include "platformkit/KitMainQueue.h"

#include <atomic>
#include <utility>

namespace platformkit
{

namespace
{

using engine2d::extra::SGHTTPRequest;

// A kit answer is a small JSON document; nothing near this size is one.
constexpr size_t kMaxResponseBytes = 1024 * 1024;

// Null means that current() falls back to the libcurl transport.
KitHttpTransport* g_installed = nullptr;
int g_timeoutSeconds = 10;
std::atomic<int> g_pendingCount{0};

// Hears one request's outcome and deletes itself after passing it on.
class RequestListener : public engine2d::extra::SGHTTPRequestDelegate
{
public:
    // The count goes up here and down in finish(), so it follows the listener's lifetime,
    // including requests that never start.
    explicit RequestListener(KitHttpTransport::Completion completion)
        : m_completion(std::move(completion))
    {
        ++g_pendingCount;
    }

    void onHttpRequestCompleted(SGHTTPRequest* request) override
    {
        KitHttpResult result;
        // Delivered means that an answer came, whatever its status: a 404 lands here too, and
        // judging the status is left to the completion.
        result.isDelivered = true;
        result.status = request->getResponseStatusCode();
        const std::vector<unsigned char>& body = request->getResponseData();
        result.body.assign(body.begin(), body.end());
        finish(result);
    }

    void onHttpRequestFailed(SGHTTPRequest* request) override
    {
        fail(request->getErrorMessage());
    }

    // Leaves isDelivered false and status 0, which tells a transport error from an HTTP error
    // status.
    void fail(const std::string& reason)
    {
        KitHttpResult result;
        result.error = reason;
        finish(result);
    }

private:
    // The completion is moved to a local first because delete this destroys the member. The result
    // belongs to the calling method's frame, so it outlives the listener. The count drops before
    // the call, so a completion that reads getPendingCount() no longer finds its own request in
    // it, and one that sends again is counted afresh.
    void finish(const KitHttpResult& result)
    {
        const KitHttpTransport::Completion completion = std::move(m_completion);
        delete this;
        --g_pendingCount;
        completion(result);
    }

    KitHttpTransport::Completion m_completion;
};

class CurlTransport : public KitHttpTransport
{
public:
    void send(const KitHttpRequest& request, Completion completion) override
    {
        auto* listener = new RequestListener(std::move(completion));
        // Any method text other than "POST" is sent as a GET, and its body is then ignored.
        const int method = request.method == "POST" ? engine2d::extra::kSGHTTPRequestMethodPOST
                                                    : engine2d::extra::kSGHTTPRequestMethodGET;
        SGHTTPRequest* transfer = SGHTTPRequest::createWithUrl(listener, request.url.c_str(),
                                                               method);
        if (transfer != nullptr)
        {
            for (const std::string& header : request.headers)
            {
                transfer->addRequestHeader(header.c_str());
            }
            if (method == engine2d::extra::kSGHTTPRequestMethodPOST)
            {
                // The body is passed as a C string without a length, so it must be text with no
                // zero byte. The kit's Base64 bodies meet this.
                transfer->setPOSTData(request.body.c_str());
            }
            transfer->setAcceptEncoding(engine2d::extra::kSGHTTPRequestAcceptEncodingGzip);
            transfer->setTimeout(g_timeoutSeconds);
            transfer->setMaxResponseBytes(kMaxResponseBytes);
            // Once started, the transfer reports to the listener, which must not be touched here
            // any more. A null transfer or a failed start falls through to the error below.
            if (transfer->start())
            {
                return;
            }
        }
        engine2d::SGLogError("platform kit: a %s request could not start",
                              request.method.c_str());
        // Reported from the main loop like every other outcome, never inside the caller.
        KitMainQueue::shared().dispatchAsync(
            [listener] { listener->fail("the request could not start"); });
    }
};

} // namespace

// The fallback is built on the first call. An installed transport must stay alive until another,
// or null, is installed.
KitHttpTransport& KitHttpTransport::current()
{
    static CurlTransport curlTransport;
    return g_installed != nullptr ? *g_installed : curlTransport;
}

void KitHttpTransport::install(KitHttpTransport* transport)
{
    g_installed = transport;
}

int KitHttpTransport::getPendingCount()
{
    return g_pendingCount;
}

// Read when a request is sent, so a change affects later requests and not those already under way.
void KitHttpTransport::setTimeoutSeconds(int seconds)
{
    g_timeoutSeconds = seconds;
}

int KitHttpTransport::getTimeoutSeconds()
{
    return g_timeoutSeconds;
}

} // namespace platformkit
