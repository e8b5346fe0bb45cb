#include "services/network/SGHTTPRequest.h"

#include "core/director_services/DirectorServices.h"
#include "core/log/SGLog.h"
#include "core/scheduler/SGScheduler.h"
#include "core/base/SGScriptEngineHolder.h"
#include "services/network/curl_support.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace engine2d::extra
{

namespace
{

constexpr long kDefaultTimeoutSeconds = 10;

SGHTTPRequestListenerCall g_listenerCall = nullptr;

bool launchDetachedThread(std::function<void()> work)
{
    try
    {
        std::thread(std::move(work)).detach();
        return true;
    }
    catch (const std::system_error& error)
    {
        SGLogFormat("SGHTTPRequest: no worker thread: %s", error.what());
        return false;
    }
}

SGHTTPWorkerLauncher g_workerLauncher = launchDetachedThread;

SGScheduler* currentScheduler()
{
    DirectorServices* services = DirectorServices::current();
    return services != nullptr ? services->getScheduler() : nullptr;
}

const char* outcomeName(int state)
{
    switch (state)
    {
    case kSGHTTPRequestStateCompleted:
        return "completed";
    case kSGHTTPRequestStateCancelled:
        return "cancelled";
    case kSGHTTPRequestStateFailed:
        return "failed";
    default:
        return "unknown";
    }
}

} // namespace

// The scheduler's target for a started request's frames. It points at the request without
// holding it, so start adds only its own reference; should the scheduler drop it early, the
// request keeps that reference and the worker never outlives it.
class SGHTTPRequest::FramePump : public SGObject
{
public:
    explicit FramePump(SGHTTPRequest* request) : m_request(request)
    {
    }

    void update(float seconds) override
    {
        if (m_request != nullptr)
        {
            m_request->update(seconds);
        }
    }

    void detach()
    {
        m_request = nullptr;
    }

private:
    SGHTTPRequest* m_request;
};

SGHTTPRequest* SGHTTPRequest::createWithUrl(SGHTTPRequestDelegate* delegate, const char* url,
                                            int method)
{
    auto* request = new SGHTTPRequest();
    if (!request->init(delegate, 0, url, method))
    {
        delete request;
        return nullptr;
    }
    return static_cast<SGHTTPRequest*>(request->autorelease());
}

SGHTTPRequest* SGHTTPRequest::createWithUrl(int listener, const char* url, int method)
{
    auto* request = new SGHTTPRequest();
    if (!request->init(nullptr, listener, url, method))
    {
        delete request;
        return nullptr;
    }
    return static_cast<SGHTTPRequest*>(request->autorelease());
}

void SGHTTPRequest::setListenerCall(SGHTTPRequestListenerCall call)
{
    g_listenerCall = call;
}

void SGHTTPRequest::setWorkerLauncher(SGHTTPWorkerLauncher launcher)
{
    g_workerLauncher = launcher != nullptr ? launcher : launchDetachedThread;
}

bool SGHTTPRequest::init(SGHTTPRequestDelegate* delegate, int listener, const char* url, int method)
{
    m_delegate = delegate;
    m_listener = listener;
    m_curl = createTransfer();
    if (m_curl == nullptr)
    {
        SGLogFormat("SGHTTPRequest %s: no transfer handle", url != nullptr ? url : "");
        return false;
    }
    setRequestUrl(url);
    curl_easy_setopt(m_curl, CURLOPT_USERAGENT, "libcurl");
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, kDefaultTimeoutSeconds);
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, kDefaultTimeoutSeconds);
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    if (method == kSGHTTPRequestMethodPOST)
    {
        curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
        curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, "");
    }
    return true;
}

SGHTTPRequest::~SGHTTPRequest()
{
    stopPump();
    m_state = kSGHTTPRequestStateCleared;
    if (m_curl != nullptr)
    {
        curl_easy_cleanup(m_curl);
    }
    curl_mime_free(m_form);
    releaseScriptHandler(m_listener);
}

void SGHTTPRequest::setRequestUrl(const char* url)
{
    m_url = url != nullptr ? url : "";
    if (m_curl != nullptr && m_workerState == WorkerState::kNotStarted)
    {
        curl_easy_setopt(m_curl, CURLOPT_URL, m_url.c_str());
    }
}

const std::string& SGHTTPRequest::getRequestUrl() const
{
    return m_url;
}

void SGHTTPRequest::addRequestHeader(const char* line)
{
    m_headers.emplace_back(line != nullptr ? line : "");
}

void SGHTTPRequest::addPOSTValue(const char* name, const char* value)
{
    m_postFields[name != nullptr ? name : ""] = value != nullptr ? value : "";
}

void SGHTTPRequest::setPOSTData(const char* body)
{
    m_postFields.clear();
    if (m_curl == nullptr || m_workerState != WorkerState::kNotStarted)
    {
        return;
    }
    curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
    curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, body != nullptr ? body : "");
}

curl_mime* SGHTTPRequest::formParts()
{
    if (m_form == nullptr && m_curl != nullptr)
    {
        m_form = curl_mime_init(m_curl);
    }
    return m_form;
}

void SGHTTPRequest::addFormFile(const char* name, const char* path, const char* contentType)
{
    curl_mime* form = formParts();
    if (form == nullptr || m_workerState != WorkerState::kNotStarted)
    {
        return;
    }
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, name != nullptr ? name : "");
    if (curl_mime_filedata(part, path != nullptr ? path : "") != CURLE_OK)
    {
        SGLogFormat("SGHTTPRequest %s: form file %s cannot be read", m_url.c_str(),
                    path != nullptr ? path : "");
    }
    curl_mime_type(part, contentType != nullptr ? contentType : "application/octet-stream");
}

void SGHTTPRequest::addFormContents(const char* name, const char* value)
{
    curl_mime* form = formParts();
    if (form == nullptr || m_workerState != WorkerState::kNotStarted)
    {
        return;
    }
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, name != nullptr ? name : "");
    curl_mime_data(part, value != nullptr ? value : "", CURL_ZERO_TERMINATED);
}

void SGHTTPRequest::setCookieString(const char* cookies)
{
    if (m_curl != nullptr && m_workerState == WorkerState::kNotStarted)
    {
        curl_easy_setopt(m_curl, CURLOPT_COOKIE, cookies != nullptr ? cookies : "");
    }
}

const std::string& SGHTTPRequest::getCookieString() const
{
    return m_responseCookies;
}

void SGHTTPRequest::setAcceptEncoding(int encoding)
{
    if (m_curl == nullptr || m_workerState != WorkerState::kNotStarted)
    {
        return;
    }
    const char* name = encoding == kSGHTTPRequestAcceptEncodingGzip      ? "gzip"
                       : encoding == kSGHTTPRequestAcceptEncodingDeflate ? "deflate"
                                                                         : "identity";
    curl_easy_setopt(m_curl, CURLOPT_ACCEPT_ENCODING, name);
}

void SGHTTPRequest::setTimeout(int seconds)
{
    if (m_curl != nullptr && m_workerState == WorkerState::kNotStarted)
    {
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(seconds));
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, static_cast<long>(seconds));
    }
}

void SGHTTPRequest::setMaxResponseBytes(size_t bytes)
{
    m_maxResponseBytes = bytes;
}

bool SGHTTPRequest::start()
{
    // One transfer handle serves one worker: a second start would run two on it.
    if (m_workerState != WorkerState::kNotStarted || m_curl == nullptr)
    {
        SGLogFormat("SGHTTPRequest %s: start refused, the request was already started",
                    m_url.c_str());
        return false;
    }
    SGScheduler* scheduler = currentScheduler();
    if (scheduler == nullptr)
    {
        SGLogFormat("SGHTTPRequest %s: start refused, no scheduler runs", m_url.c_str());
        return false;
    }
    m_state = kSGHTTPRequestStateInProgress;
    m_workerState = WorkerState::kRunning;
    // The start reference: the worker and the frame updates use the request until the worker
    // has ended.
    retain();

    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, writeData);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, writeHeader);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, "");

    if (!g_workerLauncher([this] { runTransfer(); }))
    {
        // Reported like any failed transfer: the pump's next frame reports it and the frame
        // after gives the start reference back.
        SGLogFormat("SGHTTPRequest %s: no worker thread, the request fails", m_url.c_str());
        m_result.errorCode = CURLE_FAILED_INIT;
        m_result.errorMessage = "no worker thread could be started";
        m_workerState = WorkerState::kFinished;
    }
    m_pump = new FramePump(this);
    scheduler->scheduleUpdateForTarget(m_pump, 0, false);
    return true;
}

void SGHTTPRequest::cancel()
{
    m_delegate = nullptr;
    int expected = kSGHTTPRequestStateIdle;
    if (!m_state.compare_exchange_strong(expected, kSGHTTPRequestStateCancelled))
    {
        expected = kSGHTTPRequestStateInProgress;
        m_state.compare_exchange_strong(expected, kSGHTTPRequestStateCancelled);
    }
}

void SGHTTPRequest::runTransfer()
{
    if (!m_postFields.empty())
    {
        std::string body;
        for (const auto& [name, value] : m_postFields)
        {
            char* escapedName =
                curl_easy_escape(m_curl, name.c_str(), static_cast<int>(name.size()));
            char* escapedValue =
                curl_easy_escape(m_curl, value.c_str(), static_cast<int>(value.size()));
            body += std::string(escapedName) + "=" + escapedValue + "&";
            curl_free(escapedName);
            curl_free(escapedValue);
        }
        curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    curl_slist* headers = nullptr;
    for (const std::string& line : m_headers)
    {
        headers = curl_slist_append(headers, line.c_str());
    }
    curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, headers);
    if (m_form != nullptr)
    {
        curl_easy_setopt(m_curl, CURLOPT_MIMEPOST, m_form);
    }

    const CURLcode result = curl_easy_perform(m_curl);

    long status = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    m_result.responseCode = static_cast<int>(status);
    curl_slist* cookies = nullptr;
    if (curl_easy_getinfo(m_curl, CURLINFO_COOKIELIST, &cookies) == CURLE_OK)
    {
        for (curl_slist* cookie = cookies; cookie != nullptr; cookie = cookie->next)
        {
            m_result.cookies += std::string(cookie->data) + "\n";
        }
        curl_slist_free_all(cookies);
    }
    curl_easy_cleanup(m_curl);
    m_curl = nullptr;
    curl_mime_free(m_form);
    m_form = nullptr;
    curl_slist_free_all(headers);

    m_result.errorCode = static_cast<int>(result);
    m_result.errorMessage = result != CURLE_OK ? curl_easy_strerror(result) : "";
    m_result.state =
        result != CURLE_OK ? kSGHTTPRequestStateFailed : kSGHTTPRequestStateCompleted;
    // The last write: it hands the result over to the main thread.
    m_workerState = WorkerState::kFinished;
}

void SGHTTPRequest::publishResult()
{
    m_state = m_result.state;
    m_errorCode = m_result.errorCode;
    m_errorMessage = std::move(m_result.errorMessage);
    m_responseCode = m_result.responseCode;
    m_responseHeaders = std::move(m_result.headers);
    m_response = std::move(m_result.body);
    m_responseCookies = std::move(m_result.cookies);
}

size_t SGHTTPRequest::writeData(char* data, size_t size, size_t count, void* request)
{
    auto* self = static_cast<SGHTTPRequest*>(request);
    std::vector<unsigned char>& body = self->m_result.body;
    const size_t length = size * count;
    if (length > self->m_maxResponseBytes - body.size())
    {
        SGLogFormat("SGHTTPRequest %s: the response passes %zu bytes; transfer stopped",
                    self->m_url.c_str(), self->m_maxResponseBytes);
        return 0;
    }
    body.insert(body.end(), data, data + length);
    return length;
}

size_t SGHTTPRequest::writeHeader(char* data, size_t size, size_t count, void* request)
{
    auto* self = static_cast<SGHTTPRequest*>(request);
    const size_t length = size * count;
    self->m_result.headers.emplace_back(data, strnlen(data, length));
    return length;
}

int SGHTTPRequest::onProgress(void* request, long long dltotal, long long dlnow, long long ultotal,
                              long long ulnow)
{
    auto* self = static_cast<SGHTTPRequest*>(request);
    self->m_dltotal = static_cast<double>(dltotal);
    self->m_dlnow = static_cast<double>(dlnow);
    self->m_ultotal = static_cast<double>(ultotal);
    self->m_ulnow = static_cast<double>(ulnow);
    return self->m_state == kSGHTTPRequestStateCancelled ? 1 : 0;
}

void SGHTTPRequest::update(float)
{
    // Only the frames of a started request that still holds its start reference count.
    if (m_pump == nullptr)
    {
        return;
    }
    if (!m_outcomeReported)
    {
        if (m_state == kSGHTTPRequestStateInProgress)
        {
            if (m_workerState != WorkerState::kFinished)
            {
                reportEvent("inprogress", true);
                return;
            }
            publishResult();
        }
        const int state = m_state;
        m_outcomeReported = true;
        if (m_delegate != nullptr)
        {
            if (state == kSGHTTPRequestStateCompleted)
            {
                m_delegate->onHttpRequestCompleted(this);
            }
            else
            {
                m_delegate->onHttpRequestFailed(this);
            }
        }
        reportEvent(outcomeName(state), false);
        // The request outlives the frame of its outcome, so listeners and scripts can read it.
        return;
    }
    // Wait for the worker's end before the reference start took goes.
    if (m_workerState != WorkerState::kFinished)
    {
        return;
    }
    // After a cancel the outcome was reported before the worker ended: its result (state 5,
    // or 3 when the transfer had finished) is taken now, and scripts still have a frame to
    // read it before the start reference goes.
    if (m_state == kSGHTTPRequestStateCancelled)
    {
        publishResult();
        return;
    }
    stopPump();
    // Released with the frame's pool, not inside the scheduler's own walk.
    autorelease();
}

void SGHTTPRequest::stopPump()
{
    if (m_pump == nullptr)
    {
        return;
    }
    m_pump->detach();
    if (SGScheduler* scheduler = currentScheduler())
    {
        scheduler->unscheduleUpdateForTarget(m_pump);
    }
    m_pump->release();
    m_pump = nullptr;
}

void SGHTTPRequest::reportEvent(const char* name, bool hasProgress)
{
    if (m_listener == 0 || g_listenerCall == nullptr)
    {
        return;
    }
    const SGHTTPRequestEvent event = {name,      hasProgress, m_dltotal, m_dlnow,
                                      m_ultotal, m_ulnow,     this};
    g_listenerCall(m_listener, event);
}

int SGHTTPRequest::getState() const
{
    return m_state;
}

int SGHTTPRequest::getResponseStatusCode() const
{
    return m_responseCode;
}

std::string SGHTTPRequest::getResponseHeadersString() const
{
    std::string joined;
    for (const std::string& line : m_responseHeaders)
    {
        joined += line;
    }
    return joined;
}

std::string SGHTTPRequest::getResponseString() const
{
    if (m_response.empty())
    {
        return "";
    }
    const auto* text = reinterpret_cast<const char*>(m_response.data());
    return std::string(text, strnlen(text, m_response.size()));
}

const std::vector<unsigned char>& SGHTTPRequest::getResponseData() const
{
    return m_response;
}

int SGHTTPRequest::getResponseDataLength() const
{
    return static_cast<int>(m_response.size());
}

int SGHTTPRequest::saveResponseData(const char* path) const
{
    FILE* file = path != nullptr ? std::fopen(path, "wb") : nullptr;
    if (file == nullptr)
    {
        SGLogFormat("SGHTTPRequest %s: the response cannot be saved to %s", m_url.c_str(),
                    path != nullptr ? path : "(null)");
        return -1;
    }
    // An empty response has no buffer, which fwrite may not be handed.
    const size_t written =
        m_response.empty() ? 0 : std::fwrite(m_response.data(), 1, m_response.size(), file);
    const bool closed = std::fclose(file) == 0;
    if (written != m_response.size() || !closed)
    {
        SGLogFormat("SGHTTPRequest %s: writing %s failed after %zu of %zu bytes", m_url.c_str(),
                    path, written, m_response.size());
        return -1;
    }
    return static_cast<int>(m_response.size());
}

int SGHTTPRequest::getErrorCode() const
{
    return m_errorCode;
}

const std::string& SGHTTPRequest::getErrorMessage() const
{
    return m_errorMessage;
}

} // namespace engine2d::extra
