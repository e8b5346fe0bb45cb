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
// main thread only; settings apply only before start. The worker sets the state to completed
// or failed itself, and the response getters show the response from then on.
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

    // Starts the transfer and returns true. A second start does nothing more (one transfer
    // handle serves one worker); false only when no scheduler runs. A request whose settings
    // the library refused, or for which no worker can be made, fails: "failed" is reported
    // on the next frame and the request releases itself as after any transfer.
    bool start();
    void cancel();

    int getState() const;
    int getResponseStatusCode() const;
    std::string getResponseHeadersString() const;
    // The body up to its first zero byte.
    std::string getResponseString() const;
    const std::vector<unsigned char>& getResponseData() const;
    int getResponseDataLength() const;
    // Writes the body to the file (a relative path in the writable folder) and returns its
    // length; -1 (with a log line) when the file cannot be written.
    int saveResponseData(const char* path) const;
    int getErrorCode() const;
    const std::string& getErrorMessage() const;

    // One frame of a started request: progress, then once the outcome, then, once the worker
    // has ended, the start reference goes; after a cancel the state becomes the worker's
    // result one frame before that. Nothing for a request not started.
    void update(float seconds) override;

private:
    class FramePump;

    SGHTTPRequest() = default;
    bool init(SGHTTPRequestDelegate* delegate, int listener, const char* url, int method);

    void runTransfer();
    // False (with a log line) once the request was started: the worker then reads the
    // settings.
    bool isConfigurable(const char* setting) const;
    // Records a transfer option the library refused (the first one): the request then fails
    // when started, with that code.
    void checkOption(int result, const char* option);
    void setPostBody(const char* body, size_t length);
    // Ends a start that cannot run the transfer: failed, with no worker.
    void failWithoutWorker(int errorCode, const std::string& message);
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

    // What the worker produces. Only the worker writes it, all of it before it sets the
    // state to completed or failed; the getters read it only once the state is one of those,
    // so no script ever reads bytes a worker is still writing, even after a cancel.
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

    // The worker's result once the state says the transfer ended, else an empty one.
    const TransferResult& finishedResult() const;

    std::string m_url;
    CURL* m_curl = nullptr;
    SGHTTPRequestDelegate* m_delegate = nullptr;
    int m_listener = 0;
    std::atomic<WorkerState> m_workerState{WorkerState::kNotStarted};
    curl_mime* m_form = nullptr;
    std::atomic<int> m_state{kSGHTTPRequestStateIdle};
    int m_refusedCode = 0;
    std::string m_refusedMessage;
    std::map<std::string, std::string> m_postFields;
    std::vector<std::string> m_headers;
    size_t m_maxResponseBytes = kSGHTTPRequestMaxResponseBytes;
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
