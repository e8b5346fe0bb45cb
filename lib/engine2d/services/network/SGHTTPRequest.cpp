/*
 * Runs an HTTP request on a worker thread and lets the main thread learn its outcome by polling.
 * Settings gather in the transfer handle and in members; start then hooks up the libcurl
 * callbacks, launches runTransfer and schedules a pump that calls update each frame. The worker
 * fills m_result, publishes it through m_state and sets m_workerState last. The update method
 * reads those two atomics to report the outcome once and, on a later frame, to give back the
 * reference start took. A cancel only changes m_state, which the progress callback checks to stop
 * the transfer.
 */
#include "services/network/SGHTTPRequest.h"

#include "core/base/SGScriptEngineHolder.h"
#include "core/director_services/DirectorServices.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/scheduler/SGScheduler.h"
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

// Typed long because curl_easy_setopt is variadic and reads a long for these options; an int would
// not be converted.
constexpr long kDefaultTimeoutSeconds = 10;

SGHTTPRequestListenerCall g_listenerCall = nullptr;

bool launchDetachedThread(std::function<void()> work)
{
    // The std::thread constructor throws when the system refuses a thread. Turned into false here,
    // it lets start fail the request instead of unwinding halfway through.
    try
    {
        std::thread(std::move(work)).detach();
        return true;
    }
    catch (const std::system_error& error)
    {
        SGLogError("SGHTTPRequest: no worker thread: %s", error.what());
        return false;
    }
}

SGHTTPWorkerLauncher g_workerLauncher = launchDetachedThread;

// Looked up at each use, not stored: it may be null, in which case start refuses and stopPump
// skips the unscheduling.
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
            // This call can end in stopPump, which drops the request's reference to this pump, so
            // nothing after it touches a member.
            m_request->update(seconds);
        }
    }

    // Cuts the link to the request, so an update that still arrives afterwards does nothing.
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
        // Deleted directly, as it was never put in the autorelease pool. The destructor copes with
        // a request whose init stopped early.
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
    // Stored before the handle is made, so that the destructor still releases the script handler
    // when init fails.
    m_listener = listener;
    m_curl = createTransfer();
    if (m_curl == nullptr)
    {
        SGLogError("SGHTTPRequest %s: no transfer handle", url != nullptr ? url : "");
        return false;
    }
    setRequestUrl(url);
    checkOption(curl_easy_setopt(m_curl, CURLOPT_USERAGENT, "libcurl"), "user agent");
    checkOption(curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, kDefaultTimeoutSeconds),
                "connect time-out");
    checkOption(curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, kDefaultTimeoutSeconds), "time-out");
    // Keeps libcurl from using signals for its time-outs, which does not work with transfers on
    // several threads.
    checkOption(curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L), "no signals");
    if (method == kSGHTTPRequestMethodPOST)
    {
        // A POST with no body set would make libcurl ask its read callback for data. A body of
        // length 0 covers a POST that never gets fields or data.
        setPostBody("", 0);
    }
    return true;
}

SGHTTPRequest::~SGHTTPRequest()
{
    stopPump();
    m_state = kSGHTTPRequestStateCleared;
    // Still set only when runTransfer never ran: the request was not started, or it failed without
    // a worker. Otherwise the worker has already freed the handle and the form and set both to
    // null.
    if (m_curl != nullptr)
    {
        curl_easy_cleanup(m_curl);
    }
    curl_mime_free(m_form);
    releaseScriptHandler(m_listener);
}

bool SGHTTPRequest::isConfigurable(const char* setting) const
{
    // Tests the worker's state and not m_state, because what matters is whether a worker may be
    // using the handle. A start refused for want of a scheduler leaves the request configurable.
    if (m_workerState != WorkerState::kNotStarted)
    {
        SGLogError("SGHTTPRequest %s: %s ignored, the request was started", m_url.c_str(),
                    setting);
        return false;
    }
    return true;
}

void SGHTTPRequest::checkOption(int result, const char* option)
{
    if (result == CURLE_OK)
    {
        return;
    }
    const auto code = static_cast<CURLcode>(result);
    // A refused URL may be megabytes long.
    SGLogError("SGHTTPRequest %.200s: the transfer refused the %s: %s (%d)", m_url.c_str(),
                option, curl_easy_strerror(code), result);
    // Each refusal is logged but only the first is kept, and nothing clears it: a valid URL set
    // after a refused one does not rescue the request.
    if (m_refusedCode == CURLE_OK)
    {
        m_refusedCode = result;
        m_refusedMessage = std::string(option) + " refused: " + curl_easy_strerror(code);
    }
}

// Also turns a request created as GET into a POST. The library copies the body, so callers may
// pass a buffer that ends with their own scope.
void SGHTTPRequest::setPostBody(const char* body, size_t length)
{
    checkOption(curl_easy_setopt(m_curl, CURLOPT_POST, 1L), "POST method");
    // The length first: with it the library copies that many bytes. Without it the body
    // counts as a text option, which it refuses past 8,000,000 bytes.
    checkOption(curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(length)),
                "POST body length");
    checkOption(curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, body), "POST body");
}

void SGHTTPRequest::setRequestUrl(const char* url)
{
    if (!isConfigurable("URL"))
    {
        return;
    }
    m_url = url != nullptr ? url : "";
    checkOption(curl_easy_setopt(m_curl, CURLOPT_URL, m_url.c_str()), "URL");
}

const std::string& SGHTTPRequest::getRequestUrl() const
{
    return m_url;
}

void SGHTTPRequest::addRequestHeader(const char* line)
{
    if (isConfigurable("header line"))
    {
        // Kept as text and in order, duplicates included; the worker builds libcurl's list from
        // these lines.
        m_headers.emplace_back(line != nullptr ? line : "");
    }
}

void SGHTTPRequest::addPOSTValue(const char* name, const char* value)
{
    if (isConfigurable("POST value"))
    {
        // Setting a name twice keeps the last value. The fields are encoded only in runTransfer,
        // where they replace any body set through setPOSTData.
        m_postFields[name != nullptr ? name : ""] = value != nullptr ? value : "";
    }
}

void SGHTTPRequest::setPOSTData(const char* body)
{
    if (!isConfigurable("POST body"))
    {
        return;
    }
    // Fields added earlier would overwrite this body when the worker runs, so they go; fields
    // added after this call win over it.
    m_postFields.clear();
    const char* text = body != nullptr ? body : "";
    setPostBody(text, std::strlen(text));
}

// Makes the form on first use, so a null m_form tells runTransfer that there is no multipart body.
// Returns null when the library cannot allocate one, which both callers check.
curl_mime* SGHTTPRequest::formParts()
{
    if (m_form == nullptr)
    {
        m_form = curl_mime_init(m_curl);
    }
    return m_form;
}

void SGHTTPRequest::addFormFile(const char* name, const char* path, const char* contentType)
{
    if (!isConfigurable("form file"))
    {
        return;
    }
    curl_mime* form = formParts();
    curl_mimepart* part = form != nullptr ? curl_mime_addpart(form) : nullptr;
    if (part == nullptr)
    {
        checkOption(CURLE_OUT_OF_MEMORY, "form file part");
        return;
    }
    checkOption(curl_mime_name(part, name != nullptr ? name : ""), "form part name");
    // Logged but not recorded as a refusal: libcurl reports a file it cannot read yet, still
    // attaches it, and opens it only when the transfer runs. The start is therefore not blocked by
    // this.
    if (curl_mime_filedata(part, path != nullptr ? path : "") != CURLE_OK)
    {
        SGLogError("SGHTTPRequest %s: form file %s cannot be read", m_url.c_str(),
                    path != nullptr ? path : "");
    }
    checkOption(
        curl_mime_type(part, contentType != nullptr ? contentType : "application/octet-stream"),
        "form part content type");
}

void SGHTTPRequest::addFormContents(const char* name, const char* value)
{
    if (!isConfigurable("form contents"))
    {
        return;
    }
    curl_mime* form = formParts();
    curl_mimepart* part = form != nullptr ? curl_mime_addpart(form) : nullptr;
    if (part == nullptr)
    {
        checkOption(CURLE_OUT_OF_MEMORY, "form contents part");
        return;
    }
    checkOption(curl_mime_name(part, name != nullptr ? name : ""), "form part name");
    checkOption(curl_mime_data(part, value != nullptr ? value : "", CURL_ZERO_TERMINATED),
                "form part contents");
}

void SGHTTPRequest::setCookieString(const char* cookies)
{
    if (isConfigurable("cookie string"))
    {
        checkOption(curl_easy_setopt(m_curl, CURLOPT_COOKIE, cookies != nullptr ? cookies : ""),
                    "cookie string");
    }
}

// Returns the cookies libcurl held at the end of the transfer, one per line, and not the string
// given to setCookieString.
const std::string& SGHTTPRequest::getCookieString() const
{
    return finishedResult().cookies;
}

void SGHTTPRequest::setAcceptEncoding(int encoding)
{
    if (!isConfigurable("accepted encoding"))
    {
        return;
    }
    // Any other value falls to identity. For gzip and deflate libcurl unpacks the body before
    // writeData gets it, so the size cap counts unpacked bytes.
    const char* name = encoding == kSGHTTPRequestAcceptEncodingGzip      ? "gzip"
                       : encoding == kSGHTTPRequestAcceptEncodingDeflate ? "deflate"
                                                                         : "identity";
    checkOption(curl_easy_setopt(m_curl, CURLOPT_ACCEPT_ENCODING, name), "accepted encoding");
}

// The second option limits the whole transfer, connecting included: with 30, a connection that
// took 10 seconds leaves 20 for the rest. Zero removes the overall limit, while connecting falls
// back to libcurl's own default.
void SGHTTPRequest::setTimeout(int seconds)
{
    if (isConfigurable("time-out"))
    {
        checkOption(curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(seconds)),
                    "connect time-out");
        checkOption(curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, static_cast<long>(seconds)),
                    "time-out");
    }
}

void SGHTTPRequest::setMaxResponseBytes(size_t bytes)
{
    if (isConfigurable("response size cap"))
    {
        // Fixed once the worker runs, so writeData can read it without a lock and the body kept so
        // far never exceeds it.
        m_maxResponseBytes = bytes;
    }
}

bool SGHTTPRequest::start()
{
    // One transfer handle serves one worker: a second start would run two on it.
    if (m_workerState != WorkerState::kNotStarted)
    {
        SGLogError("SGHTTPRequest %s: start ignored, the request was already started",
                    m_url.c_str());
        return true;
    }
    SGScheduler* scheduler = currentScheduler();
    if (scheduler == nullptr)
    {
        SGLogError("SGHTTPRequest %s: start refused, no scheduler runs", m_url.c_str());
        return false;
    }
    // Set before the launch, because runTransfer publishes its outcome only if it finds the state
    // in progress.
    m_state = kSGHTTPRequestStateInProgress;
    m_workerState = WorkerState::kRunning;
    // The start reference: the worker and the frame updates use the request until the worker
    // has ended.
    retain();

    // All options here go in before the launch; from then on the handle belongs to the worker.
    checkOption(curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, writeData), "body writer");
    checkOption(curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this), "body writer data");
    checkOption(curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, writeHeader), "header writer");
    checkOption(curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this), "header writer data");
    // Without this libcurl never calls onProgress, and a cancel would have no way to reach a
    // running transfer.
    checkOption(curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L), "progress reports");
    checkOption(curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, onProgress),
                "progress function");
    checkOption(curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this), "progress data");
    checkOption(curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, ""), "cookie engine");

    // Either way is reported like any failed transfer: the pump's next frame reports it and
    // the frame after gives the start reference back.
    if (m_refusedCode != CURLE_OK)
    {
        failWithoutWorker(m_refusedCode, m_refusedMessage);
    }
    else if (!g_workerLauncher([this] { runTransfer(); }))
    {
        SGLogError("SGHTTPRequest %s: no worker thread, the request fails", m_url.c_str());
        failWithoutWorker(CURLE_FAILED_INIT, "no worker thread could be started");
    }
    m_pump = new FramePump(this);
    scheduler->scheduleUpdateForTarget(m_pump, 0, false);
    return true;
}

// Leaves the request as a failed runTransfer would, result first and states after, so update needs
// no separate path. The unused handle stays for the destructor.
void SGHTTPRequest::failWithoutWorker(int errorCode, const std::string& message)
{
    m_result.errorCode = errorCode;
    m_result.errorMessage = message;
    m_result.state = kSGHTTPRequestStateFailed;
    m_state = kSGHTTPRequestStateFailed;
    m_workerState = WorkerState::kFinished;
}

void SGHTTPRequest::cancel()
{
    // Dropped even when the transfer has already ended, so the delegate hears nothing after a
    // cancel; a script listener still gets the outcome.
    m_delegate = nullptr;
    int expected = kSGHTTPRequestStateIdle;
    // Exchanged, not stored, because the worker may publish its outcome at the same moment, and a
    // completed or failed state must stay. A failed exchange overwrites expected with the state it
    // found, hence the second assignment.
    if (!m_state.compare_exchange_strong(expected, kSGHTTPRequestStateCancelled))
    {
        expected = kSGHTTPRequestStateInProgress;
        m_state.compare_exchange_strong(expected, kSGHTTPRequestStateCancelled);
    }
}

// The worker's whole job: finish the body and headers, perform, copy what the handle knows into
// m_result, free the handle, then publish. Response code and cookies must be read before the
// cleanup, which destroys them.
void SGHTTPRequest::runTransfer()
{
    if (!m_postFields.empty())
    {
        std::string body;
        // The map sorts by name and each pair ends in an ampersand: b = "x y" and a = "1" give
        // a=1&b=x%20y&.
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
        setPostBody(body.c_str(), body.size());
    }
    curl_slist* headers = nullptr;
    for (const std::string& line : m_headers)
    {
        // A failed append returns null and leaves the old list intact, so the result goes to a
        // second pointer first; the old list can then still be freed.
        curl_slist* longer = curl_slist_append(headers, line.c_str());
        if (longer == nullptr)
        {
            checkOption(CURLE_OUT_OF_MEMORY, "header list");
            break;
        }
        headers = longer;
    }
    checkOption(curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, headers), "header list");
    if (m_form != nullptr)
    {
        // Set after any encoded fields, so the form is what gets sent when a request has both.
        checkOption(curl_easy_setopt(m_curl, CURLOPT_MIMEPOST, m_form), "multipart form");
    }

    // Only this thread touches the refusal record once the request was started.
    const auto result = m_refusedCode != CURLE_OK ? static_cast<CURLcode>(m_refusedCode)
                                                  : curl_easy_perform(m_curl);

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
    // libcurl does not copy the header list, so it has to live until the transfer is over.
    curl_slist_free_all(headers);

    m_result.errorCode = static_cast<int>(result);
    m_result.errorMessage = result == CURLE_OK            ? ""
                            : m_refusedCode != CURLE_OK ? m_refusedMessage
                                                        : curl_easy_strerror(result);
    m_result.state =
        result != CURLE_OK ? kSGHTTPRequestStateFailed : kSGHTTPRequestStateCompleted;
    // The result is whole: the state tells the main thread at once. After a cancel it stays
    // cancelled until that outcome was reported; the frame updates take the result then.
    int running = kSGHTTPRequestStateInProgress;
    // Fails when a cancel came first, which leaves the state cancelled; the outcome then waits in
    // m_result.state for update.
    m_state.compare_exchange_strong(running, m_result.state);
    // The last write: from here on the main thread may release the request.
    m_workerState = WorkerState::kFinished;
}

const SGHTTPRequest::TransferResult& SGHTTPRequest::finishedResult() const
{
    static const TransferResult kNoResult;
    // Read once, so both comparisons see the same value. This atomic read pairs with the worker's
    // exchange: whoever sees completed or failed also sees the finished m_result. While cancelled,
    // the getters return the empty result.
    const int state = m_state;
    return state == kSGHTTPRequestStateCompleted || state == kSGHTTPRequestStateFailed
               ? m_result
               : kNoResult;
}

size_t SGHTTPRequest::writeData(char* data, size_t size, size_t count, void* request)
{
    auto* self = static_cast<SGHTTPRequest*>(request);
    std::vector<unsigned char>& body = self->m_result.body;
    const size_t length = size * count;
    // Subtracting from the cap avoids the overflow a sum could have. With a cap of 100 and 90
    // bytes kept, a chunk of 10 fits and one of 11 does not.
    if (length > self->m_maxResponseBytes - body.size())
    {
        SGLogError("SGHTTPRequest %s: the response passes %zu bytes; transfer stopped",
                    self->m_url.c_str(), self->m_maxResponseBytes);
        // A count other than the one offered makes libcurl abort with a write error, so the
        // request fails. Bytes kept earlier stay readable through the getters.
        return 0;
    }
    body.insert(body.end(), data, data + length);
    return length;
}

size_t SGHTTPRequest::writeHeader(char* data, size_t size, size_t count, void* request)
{
    auto* self = static_cast<SGHTTPRequest*>(request);
    const size_t length = size * count;
    // libcurl hands over one complete line per call, line end included, so
    // getResponseHeadersString can join them without separators. The copy stops at a zero byte,
    // yet the full length is returned, as a smaller one would abort the transfer.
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
    // A non-zero return makes curl_easy_perform stop with an error, so the worker of a cancelled
    // request still runs through its cleanup.
    return self->m_state == kSGHTTPRequestStateCancelled ? 1 : 0;
}

// Runs once per frame through the pump. A normal end takes two frames: one reports the outcome,
// the next releases. After a cancel there is one more, in which the worker's result becomes
// readable, and frames may pass in between while the worker winds down.
void SGHTTPRequest::update(float)
{
    // Only the frames of a started request that still holds its start reference count.
    if (m_pump == nullptr)
    {
        return;
    }
    if (!m_outcomeReported)
    {
        // Copied once, since the worker may change it during this frame; the delegate and the
        // listener then hear the same outcome.
        const int state = m_state;
        if (state == kSGHTTPRequestStateInProgress)
        {
            reportEvent("inprogress", true);
            return;
        }
        // Set before the callbacks, so the outcome is reported only once even if one of them leads
        // back into update.
        m_outcomeReported = true;
        if (m_delegate != nullptr)
        {
            if (state == kSGHTTPRequestStateCompleted)
            {
                m_delegate->onHttpRequestCompleted(this);
            }
            else
            {
                // Means a failure, not a cancel, because cancel has already cleared the delegate.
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
        m_state = m_result.state;
        return;
    }
    // Clears m_pump first, so any later update returns at the top and the start reference is given
    // back only once.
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
    // Detached first, so that the pump can no longer reach this request even if it outlives the
    // steps below.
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
    // Zero means no script listener, which is what requests made with a delegate carry.
    if (m_listener == 0 || g_listenerCall == nullptr)
    {
        return;
    }
    // The name and the request pointer are borrowed, not kept alive by the event.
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
    // Reads 0 until the transfer has ended, and also when it ended before any response arrived.
    return finishedResult().responseCode;
}

std::string SGHTTPRequest::getResponseHeadersString() const
{
    std::string joined;
    for (const std::string& line : finishedResult().headers)
    {
        joined += line;
    }
    return joined;
}

std::string SGHTTPRequest::getResponseString() const
{
    const std::vector<unsigned char>& body = finishedResult().body;
    if (body.empty())
    {
        return "";
    }
    const auto* text = reinterpret_cast<const char*>(body.data());
    // The body has no terminating zero, so the search for one is bounded by its size.
    return std::string(text, strnlen(text, body.size()));
}

const std::vector<unsigned char>& SGHTTPRequest::getResponseData() const
{
    return finishedResult().body;
}

int SGHTTPRequest::getResponseDataLength() const
{
    return static_cast<int>(finishedResult().body.size());
}

// Before the transfer has ended the body counts as empty: the file is created or truncated and 0
// is returned.
int SGHTTPRequest::saveResponseData(const char* name) const
{
    const std::vector<unsigned char>& body = finishedResult().body;
    const std::string fullPath =
        name != nullptr ? SGFileUtils::sharedFileUtils()->writablePathFor(name) : std::string();
    const char* path = name != nullptr ? fullPath.c_str() : nullptr;
    FILE* file = path != nullptr ? std::fopen(path, "wb") : nullptr;
    if (file == nullptr)
    {
        SGLogError("SGHTTPRequest %s: the response cannot be saved to %s", m_url.c_str(),
                    path != nullptr ? path : "(null)");
        return -1;
    }
    // An empty response has no buffer, which fwrite may not be handed.
    const size_t written = body.empty() ? 0 : std::fwrite(body.data(), 1, body.size(), file);
    // Buffered bytes may reach the disk only at the close, so a full disk can first show up here.
    // On failure the partly written file stays.
    const bool closed = std::fclose(file) == 0;
    if (written != body.size() || !closed)
    {
        SGLogError("SGHTTPRequest %s: writing %s failed after %zu of %zu bytes", m_url.c_str(),
                    path, written, body.size());
        return -1;
    }
    return static_cast<int>(body.size());
}

// Zero means success only once the state is completed; a request still running or cancelled reads
// 0 as well.
int SGHTTPRequest::getErrorCode() const
{
    return finishedResult().errorCode;
}

const std::string& SGHTTPRequest::getErrorMessage() const
{
    return finishedResult().errorMessage;
}

} // namespace engine2d::extra
