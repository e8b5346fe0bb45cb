#pragma once

#include "extension/websocket/WsMessageAssembler.h"
#include "extension/websocket/websocket_url.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct lws;
struct lws_context;
struct lws_protocols;

namespace engine2d::extension
{

class WsThreadHelper;

// Where a socket reads the time that bounds a frame's deliveries; tests give one they move.
using WsClock = std::function<std::chrono::steady_clock::time_point()>;

// Ready states scripts see.
constexpr int kStateConnecting = 0;
constexpr int kStateOpen = 1;
constexpr int kStateClosing = 2;
constexpr int kStateClosed = 3;

// Largest incoming message kept by default; a larger one is reported as an error and closes the
// connection with status 1009 (message too big).
constexpr size_t kWebSocketMaxMessageBytes = 16u * 1024u * 1024u;

// Incoming message bytes waiting for the main thread by default; past them the worker stops
// reading the connection until the main thread has taken enough, so a peer that sends faster
// than the socket's events are handled waits in TCP instead of in memory.
constexpr size_t kWebSocketMaxQueuedBytes = 16u * 1024u * 1024u;

// Outgoing messages go out in frames of at most this many bytes.
constexpr size_t kWebSocketFragmentBytes = 4096;

// Longest a frame spends handing queued events to the delegate; the rest wait for the next
// frame, so a flood of messages cannot stall one.
constexpr std::chrono::microseconds kWebSocketDeliveryBudget{4000};

// Longest close blocks waiting for the server to answer the close frame.
constexpr int kWebSocketCloseWaitMs = 1000;

// A WebSocket client over libwebsockets. Each socket runs its connection on a worker thread of
// its own; sends are queued to the worker, and what happens on the connection is queued back
// and handed to the delegate on the main thread: each frame, every queued event in order,
// within kWebSocketDeliveryBudget. It owns the worker, the library context and both queues.
// Every public call is main thread only.
class WebSocket
{
public:
    // One message: its bytes (a text message has a zero byte after them, not counted) and
    // whether it came as binary.
    struct Data
    {
        const char* bytes = nullptr;
        int length = 0;
        bool isBinary = false;
    };

    enum ErrorCode
    {
        kErrorTimeout = 0,
        kErrorConnectionFailure = 1,
        kErrorUnknown = 2,
    };

    // Receives a socket's events on the main thread.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket* socket) = 0;
        virtual void onMessage(WebSocket* socket, const Data& data) = 0;
        virtual void onClose(WebSocket* socket) = 0;
        virtual void onError(WebSocket* socket, ErrorCode error) = 0;
    };

    WebSocket();
    // Closes the socket and always joins its worker.
    virtual ~WebSocket();

    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Parses the URL and starts the worker, which connects. Without protocols the socket offers
    // "default-protocol"; an empty list offers none. False when the worker cannot start or the
    // socket was started before.
    bool init(Delegate* delegate, const std::string& url,
              const std::vector<std::string>* protocols = nullptr);

    // Queued only while open; dropped otherwise.
    void sendTextMessage(const std::string& text);
    void sendBinaryMessage(const unsigned char* bytes, size_t length);

    // Stops delivery. When open: sends what is queued, then a close frame with status 1000
    // (normal closure), and waits for the server's answer for at most kWebSocketCloseWaitMs;
    // the worker reads on for it even when the received queue is full, and drops what arrives.
    // When connecting or open: then closed state, the worker joined, and the delegate's
    // onClose. Later calls only make sure the worker has ended.
    void close();

    int getReadyState() const;
    const WebSocketAddress& getAddress() const;
    // Incoming messages past this many bytes give an error, then a close with status 1009.
    // Set before init: the worker reads the cap, so a later call is refused (false, logged).
    bool setMaxMessageBytes(size_t bytes);
    // Received message bytes waiting for delivery are kept at or under this (a single larger
    // message still passes when nothing else waits).
    void setMaxQueuedBytes(size_t bytes);
    // Received message bytes waiting for delivery now.
    size_t getQueuedBytes() const;
    // The clock that bounds each frame's deliveries (the steady clock by default); set before
    // init.
    void setDeliveryClock(WsClock clock);

    // Hands the oldest queued event to the delegate: false when none was queued. The helper
    // calls it each frame while time is left; the delegate may destroy the socket in it.
    bool deliverNextEvent();

    // Called by the library on the worker.
    int onSocketEvent(lws* connection, int reason, void* input, size_t length);

private:
    void runWorker();
    void sendToWorker(bool isBinary, const char* bytes, size_t length);
    void queueToMainThread(int kind, std::string payload = {}, bool isBinary = false,
                           int errorCode = kErrorConnectionFailure);
    void queueCloseOnce();
    // Worker: stop reading while events wait for room, and read on once they are queued or
    // close has been asked for.
    void pauseReceiving();
    void resumeReceivingWhenQueued();
    // Has the worker close the connection with status 1000 and waits, bounded, for it to end.
    void closeHandshake();
    void stopWorker();
    // True when nothing is left to write.
    bool writeQueued(lws* connection);
    void receive(lws* connection, const char* bytes, size_t length);

    std::atomic<int> m_readyState{kStateConnecting};
    WebSocketAddress m_address;
    WsThreadHelper* m_helper = nullptr;
    // Created and destroyed by the worker; the main thread only wakes it, under the lock.
    std::mutex m_contextMutex;
    lws_context* m_context = nullptr;
    lws* m_connection = nullptr;
    WsMessageAssembler m_assembler{kWebSocketMaxMessageBytes};
    bool m_isCloseQueued = false;
    // Handed to the helper when init creates it.
    size_t m_maxQueuedBytes = kWebSocketMaxQueuedBytes;
    WsClock m_deliveryClock = [] { return std::chrono::steady_clock::now(); };
    // Worker only. The close frame flag is set once the library has been told to send it.
    bool m_isReceivePaused = false;
    bool m_isCloseFrameSent = false;
    // Set when an incoming message passes the limit: the connection then closes with 1009.
    bool m_isMessageTooLarge = false;
    // Set by close: the worker sends a close frame and serves until the server answers.
    std::atomic<bool> m_isCloseRequested{false};
    Delegate* m_delegate = nullptr;
    std::vector<std::string> m_protocolNames;
    std::vector<lws_protocols> m_protocols;
};

} // namespace engine2d::extension
