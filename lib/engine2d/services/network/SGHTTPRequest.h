#pragma once

#include "core/base/SGObject.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

typedef void CURL;
struct curl_mime;

namespace engine2d::extra
{

class SGHTTPRequest;

constexpr int kSGHTTPRequestStateIdle = 0;
constexpr int kSGHTTPRequestStateCleared = 1;
constexpr int kSGHTTPRequestStateInProgress = 2;
constexpr int kSGHTTPRequestStateCompleted = 3;
constexpr int kSGHTTPRequestStateCancelled = 4;
constexpr int kSGHTTPRequestStateFailed = 5;

constexpr int kSGHTTPRequestMethodGET = 0;
constexpr int kSGHTTPRequestMethodPOST = 1;

constexpr int kSGHTTPRequestAcceptEncodingIdentity = 0;
constexpr int kSGHTTPRequestAcceptEncodingGzip = 1;
constexpr int kSGHTTPRequestAcceptEncodingDeflate = 2;

// Largest response body kept by default; a larger one fails the transfer.
constexpr size_t kSGHTTPRequestMaxResponseBytes = 64u * 1024u * 1024u;

// Engine-side receiver of a request's outcome, on the main thread.
class SGHTTPRequestDelegate
{
public:
    virtual ~SGHTTPRequestDelegate() = default;
    virtual void onHttpRequestCompleted(SGHTTPRequest* request) = 0;
    virtual void onHttpRequestFailed(SGHTTPRequest* request) = 0;
};

// What a script listener hears: "inprogress" with the transfer figures every frame while the
// request runs, then once "completed", "cancelled", "failed" or "unknown".
struct SGHTTPRequestEvent
{
    const char* name;
    bool hasProgress;
    double dltotal;
    double dlnow;
    double ultotal;
    double ulnow;
    SGHTTPRequest* request;
};

// Calls the script function under handler with the event. Set by the scripting layer.
using SGHTTPRequestListenerCall = void (*)(int handler, const SGHTTPRequestEvent& event);

// Runs work on a new detached thread; false when no thread could be made.
using SGHTTPWorkerLauncher = bool (*)(std::function<void()> work);

// One HTTP transfer over libcurl on a detached worker thread of its own, reported on the main
// thread once per frame to a delegate or a script listener. It owns the transfer handle, the
// request's headers, fields and form parts, and the response. Every call but the worker's is
// main thread only; the response getters are meaningful once the outcome was reported.
class SGHTTPRequest : public SGObject
{
public:
    // New autoreleased requests, not started; null when no transfer handle can be had.
    static SGHTTPRequest* createWithUrl(SGHTTPRequestDelegate* delegate, const char* url,
                                        int method);
    static SGHTTPRequest* createWithUrl(int listener, const char* url, int method);

    static void setListenerCall(SGHTTPRequestListenerCall call);
    // How workers are started; null restores the default, a std::thread.
    static void setWorkerLauncher(SGHTTPWorkerLauncher launcher);

    ~SGHTTPRequest() override;

    void setRequestUrl(const char* url);
    const std::string& getRequestUrl() const;
    void addRequestHeader(const char* line);
    void addPOSTValue(const char* name, const char* value);
    void setPOSTData(const char* body);
    void addFormFile(const char* name, const char* path, const char* contentType);
    void addFormContents(const char* name, const char* value);
    void setCookieString(const char* cookies);
    const std::string& getCookieString() const;
    void setAcceptEncoding(int encoding);
    void setTimeout(int seconds);
    // A body past this many bytes fails the transfer.
    void setMaxResponseBytes(size_t bytes);

    // Starts the transfer; false (with a log line) for a request already started. When no
    // worker can be made the request fails: "failed" is reported on the next frame and the
    // request releases itself as after any transfer.
    bool start();
    void cancel();

    int getState() const;
    int getResponseStatusCode() const;
    std::string getResponseHeadersString() const;
    // The body up to its first zero byte.
    std::string getResponseString() const;
    const std::vector<unsigned char>& getResponseData() const;
    int getResponseDataLength() const;
    // Writes the body to the file and returns its length; -1 (with a log line) when the file
    // cannot be written.
    int saveResponseData(const char* path) const;
    int getErrorCode() const;
    const std::string& getErrorMessage() const;

    // One frame of a started request: progress, then once the outcome, then, once the worker
    // has ended, the start reference goes; after a cancel the worker's result is taken one
    // frame before that. Nothing for a request not started.
    void update(float seconds) override;

private:
    class FramePump;

    SGHTTPRequest() = default;
    bool init(SGHTTPRequestDelegate* delegate, int listener, const char* url, int method);

    void runTransfer();
    // Main thread, once the worker has ended: its result becomes the request's state and
    // response.
    void publishResult();
    // Ends the frame updates.
    void stopPump();
    void reportEvent(const char* name, bool hasProgress);
    curl_mime* formParts();

    static size_t writeData(char* data, size_t size, size_t count, void* request);
    static size_t writeHeader(char* data, size_t size, size_t count, void* request);
    static int onProgress(void* request, long long dltotal, long long dlnow, long long ultotal,
                          long long ulnow);

    enum class WorkerState
    {
        kNotStarted,
        kRunning,
        kFinished,
    };

    // What the worker produces. Only the worker writes it, until it has ended; the main
    // thread then moves it into the fields the getters read, so no script ever reads bytes a
    // worker is still writing, even after a cancel.
    struct TransferResult
    {
        int state = kSGHTTPRequestStateFailed;
        int errorCode = 0;
        std::string errorMessage;
        int responseCode = 0;
        std::vector<std::string> headers;
        std::vector<unsigned char> body;
        std::string cookies;
    };

    std::string m_url;
    CURL* m_curl = nullptr;
    SGHTTPRequestDelegate* m_delegate = nullptr;
    int m_listener = 0;
    std::atomic<WorkerState> m_workerState{WorkerState::kNotStarted};
    curl_mime* m_form = nullptr;
    std::atomic<int> m_state{kSGHTTPRequestStateIdle};
    int m_errorCode = 0;
    std::string m_errorMessage;
    std::map<std::string, std::string> m_postFields;
    std::string m_postBody;
    std::vector<std::string> m_headers;
    int m_responseCode = 0;
    std::vector<std::string> m_responseHeaders;
    std::vector<unsigned char> m_response;
    size_t m_maxResponseBytes = kSGHTTPRequestMaxResponseBytes;
    std::string m_responseCookies;
    std::atomic<double> m_dltotal{0};
    std::atomic<double> m_dlnow{0};
    std::atomic<double> m_ultotal{0};
    std::atomic<double> m_ulnow{0};
    TransferResult m_result;
    bool m_outcomeReported = false;
    // Drives update from the scheduler while the request is started; owned.
    FramePump* m_pump = nullptr;
};

} // namespace engine2d::extra
