#include "extension/websocket/WebSocket.h"

#include "core/log/SGLog.h"
#include "extension/websocket/WsClientTls.h"
#include "extension/websocket/WsThreadHelper.h"

#include <libwebsockets.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace engine2d::extension
{

namespace
{

// Descriptors a socket's library context serves: its connection, the pipe that wakes the
// worker, and room for those the library opens for itself.
constexpr unsigned kLibraryContextFds = 8;

int onSocketCallback(lws* connection, lws_callback_reasons reason, void*, void* input,
                     size_t length)
{
    lws_context* context = connection != nullptr ? lws_get_context(connection) : nullptr;
    auto* socket =
        context != nullptr ? static_cast<WebSocket*>(lws_context_user(context)) : nullptr;
    return socket != nullptr ? socket->onSocketEvent(connection, reason, input, length) : 0;
}

// The library's warnings and errors go to the engine's log; its notices stay quiet.
void routeLibraryLog()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       lws_set_log_level(LLL_ERR | LLL_WARN, [](int level, const char* line)
                                         {
                                             if (level == LLL_ERR)
                                             {
                                                 SGLogError("WebSocket library: %s", line);
                                             }
                                             else
                                             {
                                                 SGLogWarning("WebSocket library: %s", line);
                                             }
                                         });
                   });
}

} // namespace

WebSocket::WebSocket() = default;

WebSocket::~WebSocket()
{
    // A derived delegate is gone by now: closing here tells no one.
    m_delegate = nullptr;
    close();
    if (m_helper != nullptr)
    {
        m_helper->release();
    }
}

bool WebSocket::init(Delegate* delegate, const std::string& url,
                     const std::vector<std::string>* protocols)
{
    if (m_helper != nullptr)
    {
        SGLogError("WebSocket %s: init refused, the socket was started before", url.c_str());
        return false;
    }
    routeLibraryLog();
    m_delegate = delegate;
    m_address = parseWebSocketUrl(url);
    m_protocolNames =
        protocols != nullptr ? *protocols : std::vector<std::string>{"default-protocol"};
    // The library calls back through a protocol entry, so a socket that offers no protocol
    // still has one, unnamed, that it does not offer.
    const std::vector<std::string> entries =
        m_protocolNames.empty() ? std::vector<std::string>{""} : m_protocolNames;
    m_protocols.assign(entries.size() + 1, lws_protocols{});
    for (size_t i = 0; i < entries.size(); ++i)
    {
        m_protocols[i].name = i < m_protocolNames.size() ? m_protocolNames[i].c_str() : "";
        m_protocols[i].callback = onSocketCallback;
    }
    m_helper =
        new WsThreadHelper(this, m_maxQueuedBytes, m_deliveryClock, kWebSocketDeliveryBudget);
    try
    {
        m_helper->worker = std::thread(&WebSocket::runWorker, this);
    }
    catch (const std::exception& error)
    {
        SGLogError("WebSocket %s: the worker does not start: %s", url.c_str(), error.what());
        return false;
    }
    return true;
}

void WebSocket::runWorker()
{
    lws_context_creation_info info = {};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = m_protocols.data();
    info.gid = -1;
    info.uid = -1;
    info.user = this;
    // Without a limit the library sizes its descriptor tables by the process's file limit,
    // hundreds of kilobytes per context where the limit is high, made and freed with each
    // socket.
    info.fd_limit_per_thread = kLibraryContextFds;
    SSL_CTX* tls = nullptr;
    lws_context* context = WsClientTls::createLibraryContext(info, m_address.isSecure, tls);
    if (context == nullptr)
    {
        // The socket stays connecting; nothing is delivered until close.
        SGLogError("WebSocket %s: no library context", m_address.host.c_str());
        while (!m_helper->needQuit)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        m_helper->markWorkerDone();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_contextMutex);
        m_context = context;
    }
    m_readyState = kStateConnecting;

    std::string offered;
    for (const std::string& name : m_protocolNames)
    {
        offered += (offered.empty() ? "" : ", ") + name;
    }
    lws_client_connect_info connect = {};
    connect.context = context;
    connect.address = m_address.host.c_str();
    connect.port = m_address.port;
    connect.ssl_connection = m_address.isSecure ? LCCSCF_USE_SSL : 0;
    connect.path = m_address.path.c_str();
    connect.host = m_address.host.c_str();
    connect.origin = m_address.host.c_str();
    connect.protocol = offered.empty() ? nullptr : offered.c_str();
    connect.ietf_version_or_minus_one = -1;
    if (lws_client_connect_via_info(&connect) == nullptr && m_readyState == kStateConnecting)
    {
        queueToMainThread(WsMessage::kError);
        m_readyState = kStateClosing;
    }

    while (!m_helper->needQuit)
    {
        // A close asked for by close or by a message over the limit goes on until the server
        // has answered it; a closing state from an error ends the connection at once.
        const int state = m_readyState;
        if (state == kStateClosed ||
            (state == kStateClosing && !m_isCloseRequested && !m_isMessageTooLarge))
        {
            break;
        }
        lws_service(context, 0);
    }
    {
        std::lock_guard<std::mutex> lock(m_contextMutex);
        lws_context_destroy(context);
        m_context = nullptr;
        m_connection = nullptr;
    }
    WsClientTls::release(tls);
    // The connection is gone: what it read is handed over whole, whatever the limit.
    m_helper->flushWaitingMessages();
    m_helper->markWorkerDone();
}

int WebSocket::onSocketEvent(lws* connection, int reason, void* input, size_t length)
{
    switch (reason)
    {
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        SGLogError("WebSocket %s:%d: connection error: %s", m_address.host.c_str(), m_address.port,
                    input != nullptr ? static_cast<const char*>(input) : "-");
        if (m_readyState == kStateConnecting)
        {
            queueToMainThread(WsMessage::kError);
            m_readyState = kStateClosing;
        }
        break;
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        m_connection = connection;
        // The state first: an open handler already sees the socket open.
        m_readyState = kStateOpen;
        queueToMainThread(WsMessage::kOpen);
        lws_callback_on_writable(connection);
        break;
    case LWS_CALLBACK_CLIENT_CLOSED:
        m_connection = nullptr;
        m_helper->needQuit = true;
        if (m_readyState != kStateClosed)
        {
            m_readyState = kStateClosed;
            queueCloseOnce();
        }
        break;
    case LWS_CALLBACK_CLIENT_RECEIVE:
        if (m_isMessageTooLarge)
        {
            // The rest of the refused message is read and dropped while the close goes out.
            break;
        }
        if (input != nullptr && length > 0)
        {
            receive(connection, static_cast<const char*>(input), length);
        }
        else if (lws_remaining_packet_payload(connection) == 0 && lws_is_final_fragment(connection))
        {
            receive(connection, "", 0);
        }
        break;
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        if (m_isCloseFrameSent)
        {
            // The library waits for the server's close frame now; failing another writeable
            // call would drop the connection before that answer arrives.
            break;
        }
        if (m_isMessageTooLarge)
        {
            // The server learns why the connection ends: message too big.
            lws_close_reason(connection, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, nullptr, 0);
            m_isCloseFrameSent = true;
            return -1;
        }
        if (writeQueued(connection) && m_isCloseRequested)
        {
            // The library sends the close frame with this status, then waits for the
            // server's close frame before it drops the connection.
            lws_close_reason(connection, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
            m_isCloseFrameSent = true;
            return -1;
        }
        break;
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
    {
        // The main thread made room for waiting events, queued something to send, or asked
        // for the close.
        resumeReceivingWhenQueued();
        std::lock_guard<std::mutex> lock(m_helper->workerQueueMutex);
        if (m_connection != nullptr && (m_isCloseRequested || !m_helper->workerQueue.empty()))
        {
            lws_callback_on_writable(m_connection);
        }
        break;
    }
    case LWS_CALLBACK_WSI_DESTROY:
        if (m_readyState == kStateConnecting)
        {
            queueToMainThread(WsMessage::kError);
            m_readyState = kStateClosing;
        }
        break;
    case LWS_CALLBACK_PROTOCOL_DESTROY:
        if (m_readyState == kStateConnecting)
        {
            queueToMainThread(WsMessage::kError);
            m_readyState = kStateClosing;
        }
        // The connection that failed has ended now: closed, before the close is queued.
        if (m_readyState == kStateClosing)
        {
            m_readyState = kStateClosed;
            queueCloseOnce();
        }
        break;
    default:
        break;
    }
    return 0;
}

void WebSocket::receive(lws* connection, const char* bytes, size_t length)
{
    const bool messageDone =
        lws_remaining_packet_payload(connection) == 0 && lws_is_final_fragment(connection) != 0;
    switch (m_assembler.append(bytes, length, lws_frame_is_binary(connection) != 0, messageDone))
    {
    case WsMessageAssembler::Result::kIncomplete:
        break;
    case WsMessageAssembler::Result::kComplete:
    {
        const bool isBinary = m_assembler.isBinary();
        queueToMainThread(WsMessage::kMessage, m_assembler.takeMessage(), isBinary);
        break;
    }
    case WsMessageAssembler::Result::kTooLarge:
        SGLogError("WebSocket %s:%d: an incoming message passes %zu bytes; connection closed",
                    m_address.host.c_str(), m_address.port, m_assembler.getMaxBytes());
        queueToMainThread(WsMessage::kError, {}, false, kErrorUnknown);
        m_readyState = kStateClosing;
        // Closed with a close frame from the writeable callback, as close does: failing the
        // receive callback in the middle of a frame would drop the connection without one.
        m_isMessageTooLarge = true;
        lws_callback_on_writable(connection);
        break;
    }
}

bool WebSocket::writeQueued(lws* connection)
{
    std::lock_guard<std::mutex> lock(m_helper->workerQueueMutex);
    std::deque<WsMessage>& queue = m_helper->workerQueue;
    while (!queue.empty())
    {
        WsMessage& message = queue.front();
        const size_t remaining = message.payload.size() - message.sent;
        const size_t count = std::min(remaining, kWebSocketFragmentBytes);
        std::vector<unsigned char> frame(LWS_PRE + count);
        std::copy_n(message.payload.data() + message.sent, count, frame.begin() + LWS_PRE);
        int kind = message.sent == 0 ? (message.kind == WsMessage::kSendBinary ? LWS_WRITE_BINARY
                                                                               : LWS_WRITE_TEXT)
                                     : LWS_WRITE_CONTINUATION;
        if (remaining > count)
        {
            kind |= LWS_WRITE_NO_FIN;
        }
        if (lws_write(connection, frame.data() + LWS_PRE, count,
                      static_cast<lws_write_protocol>(kind)) < static_cast<int>(count))
        {
            SGLogError("WebSocket %s:%d: write failed; %zu queued messages dropped",
                        m_address.host.c_str(), m_address.port, queue.size());
            queue.clear();
            return true;
        }
        if (remaining > count)
        {
            // The rest goes on the next writeable call, so other traffic is not held up.
            message.sent += count;
            lws_callback_on_writable(connection);
            return false;
        }
        queue.pop_front();
    }
    return true;
}

void WebSocket::queueToMainThread(int kind, std::string payload, bool isBinary, int errorCode)
{
    // After close nothing more is delivered: what arrives during the close handshake is
    // dropped, so it neither piles up nor stops the reading that waits for the server's answer.
    if (m_isCloseRequested)
    {
        return;
    }
    WsMessage message;
    message.kind = kind;
    message.payload = std::move(payload);
    message.isBinary = isBinary;
    message.errorCode = errorCode;
    if (!m_helper->sendMessageToMainThread(std::move(message)))
    {
        pauseReceiving();
    }
}

void WebSocket::pauseReceiving()
{
    if (m_connection != nullptr && !m_isReceivePaused)
    {
        lws_rx_flow_control(m_connection, 0);
        m_isReceivePaused = true;
    }
}

void WebSocket::resumeReceivingWhenQueued()
{
    // After close the waiting events will never be delivered, so they no longer hold the
    // reading back: the server's answer to the close frame must get through.
    const bool isAllQueued = m_helper->moveWaitingMessages();
    if (!m_isReceivePaused || (!isAllQueued && !m_isCloseRequested))
    {
        return;
    }
    m_isReceivePaused = false;
    if (m_connection != nullptr)
    {
        lws_rx_flow_control(m_connection, 1);
    }
}

void WebSocket::queueCloseOnce()
{
    // After close the main thread reports the close itself.
    if (!m_isCloseQueued && !m_isCloseRequested)
    {
        m_isCloseQueued = true;
        queueToMainThread(WsMessage::kClose);
    }
}

void WebSocket::sendTextMessage(const std::string& text)
{
    sendToWorker(false, text.data(), text.size());
}

void WebSocket::sendBinaryMessage(const unsigned char* bytes, size_t length)
{
    sendToWorker(true, reinterpret_cast<const char*>(bytes), length);
}

void WebSocket::sendToWorker(bool isBinary, const char* bytes, size_t length)
{
    if (m_readyState != kStateOpen || m_helper == nullptr)
    {
        return;
    }
    WsMessage message;
    message.kind = isBinary ? WsMessage::kSendBinary : WsMessage::kSendText;
    message.payload.assign(bytes, length);
    {
        std::lock_guard<std::mutex> lock(m_helper->workerQueueMutex);
        m_helper->workerQueue.push_back(std::move(message));
    }
    std::lock_guard<std::mutex> lock(m_contextMutex);
    if (m_context != nullptr)
    {
        lws_cancel_service(m_context);
    }
}

void WebSocket::close()
{
    if (m_helper != nullptr)
    {
        m_helper->unschedule();
    }
    const int state = m_readyState;
    const bool wasActive = state == kStateConnecting || state == kStateOpen;
    if (state == kStateOpen)
    {
        closeHandshake();
    }
    if (wasActive)
    {
        m_readyState = kStateClosed;
    }
    // Whatever the state, the worker is joined: it may still run after an error.
    stopWorker();
    if (wasActive && m_delegate != nullptr)
    {
        m_delegate->onClose(this);
    }
}

void WebSocket::closeHandshake()
{
    if (m_helper == nullptr)
    {
        return;
    }
    m_isCloseRequested = true;
    m_readyState = kStateClosing;
    {
        std::lock_guard<std::mutex> lock(m_contextMutex);
        if (m_context != nullptr)
        {
            lws_cancel_service(m_context);
        }
    }
    if (!m_helper->waitForWorkerDone(std::chrono::milliseconds(kWebSocketCloseWaitMs)))
    {
        SGLogError("WebSocket %s:%d: the server did not answer the close within %d ms; the "
                    "connection is dropped",
                    m_address.host.c_str(), m_address.port, kWebSocketCloseWaitMs);
    }
}

void WebSocket::stopWorker()
{
    if (m_helper == nullptr || !m_helper->worker.joinable())
    {
        return;
    }
    m_helper->needQuit = true;
    {
        std::lock_guard<std::mutex> lock(m_contextMutex);
        if (m_context != nullptr)
        {
            lws_cancel_service(m_context);
        }
    }
    m_helper->worker.join();
}

bool WebSocket::deliverNextEvent()
{
    WsMessage message;
    bool madeRoom = false;
    if (m_helper == nullptr || !m_helper->takeMainThreadMessage(message, madeRoom))
    {
        return false;
    }
    if (madeRoom)
    {
        std::lock_guard<std::mutex> lock(m_contextMutex);
        if (m_context != nullptr)
        {
            lws_cancel_service(m_context);
        }
    }
    if (m_delegate == nullptr)
    {
        return true;
    }
    switch (message.kind)
    {
    case WsMessage::kOpen:
        m_delegate->onOpen(this);
        break;
    case WsMessage::kMessage:
    {
        Data data;
        data.bytes = message.payload.c_str();
        data.length = static_cast<int>(message.payload.size());
        data.isBinary = message.isBinary;
        m_delegate->onMessage(this, data);
        break;
    }
    case WsMessage::kError:
        m_delegate->onError(this, static_cast<ErrorCode>(message.errorCode));
        break;
    case WsMessage::kClose:
        m_delegate->onClose(this);
        break;
    default:
        break;
    }
    return true;
}

int WebSocket::getReadyState() const
{
    return m_readyState;
}

const WebSocketAddress& WebSocket::getAddress() const
{
    return m_address;
}

bool WebSocket::setMaxMessageBytes(size_t bytes)
{
    if (m_helper != nullptr)
    {
        SGLogError("WebSocket %s:%d: message cap %zu refused, the socket was started before "
                    "(the cap stays %zu)",
                    m_address.host.c_str(), m_address.port, bytes, m_assembler.getMaxBytes());
        return false;
    }
    m_assembler = WsMessageAssembler(bytes);
    return true;
}

void WebSocket::setMaxQueuedBytes(size_t bytes)
{
    m_maxQueuedBytes = bytes;
    if (m_helper != nullptr)
    {
        m_helper->setMaxQueuedBytes(bytes);
    }
}

void WebSocket::setDeliveryClock(WsClock clock)
{
    m_deliveryClock = std::move(clock);
}

size_t WebSocket::getQueuedBytes() const
{
    return m_helper != nullptr ? m_helper->getQueuedBytes() : 0;
}

} // namespace engine2d::extension
