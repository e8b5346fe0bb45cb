#include "extension/websocket/WebSocket.h"
#include "extension/websocket/WsMessageAssembler.h"
#include "extension/websocket/websocket_url.h"

#include "core/platform/TlsTrust.h"
#include "webserver/LoopbackWebSocketServer.h"
#include "support/ChildProcess.h"
#include "support/LogLines.h"
#include "support/RuntimeTest.h"
#include "support/TempFolder.h"
#include "webserver/TestCertificate.h"

#include <gtest/gtest.h>

#include <openssl/ssl.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The sanitizer's count of live heap bytes; this compiler ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine2d::extension;
using Frame = LoopbackWebSocketServer::Frame;

namespace
{

TEST(WebSocketUrl, SplitsHostPortAndPath)
{
    struct Case
    {
        const char* url;
        const char* host;
        int port;
        const char* path;
        bool isSecure;
    };
    const Case cases[] = {
        {"ws://h:8080/p", "h", 8080, "/p", false},
        {"wss://h", "h", 443, "/", true}, // a TLS connection goes to the TLS port
        {"ws://h/p/q", "h", 80, "/p/q", false},
        {"wss://h:9/x?y=1", "h", 9, "/x?y=1", true},
        {"ws://h:99999999999/", "h", 99999, "/", false}, // the count stops, never overflows
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        const WebSocketAddress address = parseWebSocketUrl(c.url);
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.port, c.port);
        EXPECT_EQ(address.path, c.path);
        EXPECT_EQ(address.isSecure, c.isSecure);
    }
}

TEST(WsMessageAssembler, JoinsPiecesAndRefusesPastTheCap)
{
    WsMessageAssembler assembler(8);
    EXPECT_EQ(assembler.append("abc", 3, true, false), WsMessageAssembler::Result::kIncomplete);
    EXPECT_EQ(assembler.append("de", 2, false, true), WsMessageAssembler::Result::kComplete);
    EXPECT_TRUE(assembler.isBinary()); // the first piece decides
    EXPECT_EQ(assembler.takeMessage(), "abcde");
    EXPECT_EQ(assembler.append("12345", 5, false, false), WsMessageAssembler::Result::kIncomplete);
    EXPECT_EQ(assembler.append("6789", 4, false, true), WsMessageAssembler::Result::kTooLarge);
    EXPECT_EQ(assembler.append("ok", 2, false, true), WsMessageAssembler::Result::kComplete);
    EXPECT_FALSE(assembler.isBinary());
    EXPECT_EQ(assembler.takeMessage(), "ok");
}

// Records a socket's events with the frame each came in.
class Recorder : public WebSocket::Delegate
{
public:
    void onOpen(WebSocket* socket) override
    {
        add("open " + std::to_string(socket->getReadyState()));
    }
    void onMessage(WebSocket*, const WebSocket::Data& data) override
    {
        // A text message carries a zero byte after its bytes.
        const bool terminated = data.isBinary || data.bytes[data.length] == '\0';
        add(std::string(data.isBinary ? "binary " : "text ") +
            std::string(data.bytes, data.length) + (terminated ? "" : " (unterminated)"));
    }
    void onClose(WebSocket*) override
    {
        add("close");
    }
    void onError(WebSocket*, WebSocket::ErrorCode error) override
    {
        add("error " + std::to_string(error));
    }

    void add(const std::string& event)
    {
        events.push_back(event);
        eventFrames.push_back(frame);
        if (onEvent)
        {
            onEvent();
        }
    }

    std::function<void()> onEvent;
    std::vector<std::string> events;
    std::vector<int> eventFrames;
    int frame = 0;
};

class WebSocketTest : public engine2d::test::RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        ASSERT_TRUE(server.isRunning());
    }

    void TearDown() override
    {
        socket.reset();
        engine2d::TlsTrust::setCertificateAuthorityFile("");
        RuntimeTest::TearDown();
    }

    // Frames until done() holds, for at most ten seconds of real time.
    bool runUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            ++recorder.frame;
            runFrames(1, 1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool runUntilEvents(size_t count)
    {
        return runUntil([this, count] { return recorder.events.size() >= count; });
    }

    // The worker may have connected, or failed, by the time init returns.
    void connect(const std::string& url, const std::vector<std::string>* protocols = nullptr)
    {
        socket = std::make_unique<WebSocket>();
        ASSERT_TRUE(socket->init(&recorder, url, protocols));
    }

    // A socket of the loopback server, seen connecting while the server holds its answer, then
    // open.
    void open(const std::vector<std::string>* protocols = nullptr)
    {
        server.holdHandshakes(true);
        connect(server.url("/chat"), protocols);
        EXPECT_EQ(socket->getReadyState(), kStateConnecting);
        server.holdHandshakes(false);
        ASSERT_TRUE(runUntilEvents(1));
        ASSERT_EQ(recorder.events[0], "open 1");
    }

    LoopbackWebSocketServer server;
    Recorder recorder;
    std::unique_ptr<WebSocket> socket;
};

TEST_F(WebSocketTest, TextAndBinaryMessagesRoundTrip)
{
    open();
    EXPECT_EQ(server.getRequestPath(), "/chat");
    EXPECT_EQ(server.getOfferedProtocols(), "default-protocol");
    socket->sendTextMessage("hello");
    const unsigned char binary[] = {0, 1, 0, 255};
    socket->sendBinaryMessage(binary, sizeof(binary));
    socket->sendTextMessage("");
    ASSERT_TRUE(runUntilEvents(4));
    EXPECT_EQ(recorder.events[1], "text hello");
    EXPECT_EQ(recorder.events[2], "binary " + std::string("\0\1\0\xff", 4));
    EXPECT_EQ(recorder.events[3], "text ");
}

// What has queued up is delivered in order on the next frame, up to the frame's time budget;
// the rest follows on the frames after. The socket's clock moves only when the test says.
TEST_F(WebSocketTest, EachFrameDeliversTheQueuedEventsWithinItsBudget)
{
    auto now = std::chrono::steady_clock::time_point();
    const auto payload = [](size_t index)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%05zu", index);
        return std::string(text);
    };
    socket = std::make_unique<WebSocket>();
    socket->setDeliveryClock([&now] { return now; });
    ASSERT_TRUE(socket->init(&recorder, server.url("/chat")));
    ASSERT_TRUE(runUntilEvents(1));
    const auto flood = [this, &payload](size_t count)
    {
        std::vector<Frame> frames;
        for (size_t i = 0; i < count; ++i)
        {
            frames.push_back({LoopbackWebSocketServer::kText, true, payload(i)});
        }
        server.send(frames);
        // Waits, bounded, until the worker has queued them all.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (socket->getQueuedBytes() < 5u * count && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return socket->getQueuedBytes() == 5u * count;
    };

    ASSERT_TRUE(flood(3000));
    const int frame = ++recorder.frame;
    runFrames(1, 1.0f / 60.0f);
    ASSERT_EQ(recorder.events.size(), 3001u) << "all in one frame while the clock stands";
    for (size_t i = 0; i < 3000; ++i)
    {
        ASSERT_EQ(recorder.events[1 + i], "text " + payload(i));
        ASSERT_EQ(recorder.eventFrames[1 + i], frame);
    }

    // Each delivery now takes a millisecond: a frame delivers what fits in its budget.
    const size_t perFrame = static_cast<size_t>(kWebSocketDeliveryBudget.count() / 1000);
    recorder.onEvent = [&now] { now += std::chrono::milliseconds(1); };
    ASSERT_TRUE(flood(3 * perFrame));
    for (size_t delivered = 3001 + perFrame; delivered <= 3001 + 3 * perFrame;
         delivered += perFrame)
    {
        ++recorder.frame;
        runFrames(1, 1.0f / 60.0f);
        EXPECT_EQ(recorder.events.size(), delivered);
    }
    EXPECT_EQ(recorder.events.back(), "text " + payload(3 * perFrame - 1));
    socket.reset();
}

TEST_F(WebSocketTest, LongMessagesGoOutIn4096ByteFragments)
{
    open();
    server.setEcho(false);
    const std::vector<unsigned char> payload(10000, 7);
    socket->sendBinaryMessage(payload.data(), payload.size());
    socket->sendTextMessage("after");
    std::vector<Frame> frames;
    EXPECT_TRUE(runUntil(
        [&]
        {
            for (Frame& frame : server.takeFrames())
            {
                frames.push_back(frame);
            }
            return frames.size() >= 4;
        }));
    ASSERT_EQ(frames.size(), 4u);
    const Frame expected[] = {{LoopbackWebSocketServer::kBinary, false, std::string(4096, 0)},
                              {LoopbackWebSocketServer::kContinuation, false, std::string(4096, 0)},
                              {LoopbackWebSocketServer::kContinuation, true, std::string(1808, 0)},
                              {LoopbackWebSocketServer::kText, true, std::string(5, 0)}};
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].opcode, expected[i].opcode);
        EXPECT_EQ(frames[i].fin, expected[i].fin);
        EXPECT_EQ(frames[i].payload.size(), expected[i].payload.size());
    }
    const auto messages = server.takeMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].second, std::string(10000, 7));
}

TEST_F(WebSocketTest, FragmentedIncomingMessagesArriveWhole)
{
    open();
    server.send({{LoopbackWebSocketServer::kText, false, "Hel"},
                 {LoopbackWebSocketServer::kContinuation, false, "l"},
                 {LoopbackWebSocketServer::kContinuation, true, "o"},
                 {LoopbackWebSocketServer::kBinary, false, std::string("\0a", 2)},
                 {LoopbackWebSocketServer::kContinuation, true, std::string(70000, 'b')}});
    ASSERT_TRUE(runUntilEvents(3));
    EXPECT_EQ(recorder.events[1], "text Hello");
    EXPECT_EQ(recorder.events[2], "binary " + std::string("\0a", 2) + std::string(70000, 'b'));
}

TEST_F(WebSocketTest, MessageOverTheCapGivesAnErrorAndClosesWith1009)
{
    socket = std::make_unique<WebSocket>();
    ASSERT_TRUE(socket->setMaxMessageBytes(100));
    ASSERT_TRUE(socket->init(&recorder, server.url("/")));
    // The worker reads the cap: once it runs, a new one is refused and the old one holds.
    EXPECT_FALSE(socket->setMaxMessageBytes(1000));
    ASSERT_TRUE(runUntilEvents(1));
    server.send({{LoopbackWebSocketServer::kText, true, std::string(101, 'x')}});
    ASSERT_TRUE(runUntilEvents(3));
    EXPECT_EQ(recorder.events[1], "error 2");
    EXPECT_EQ(recorder.events[2], "close");
    EXPECT_EQ(socket->getReadyState(), kStateClosed);
    ASSERT_TRUE(runUntil([this] { return server.getCloseCode() != 0; }));
    EXPECT_EQ(server.getCloseCode(), 1009); // message too big, not a dropped connection
}

// The same against the WebSocket server of Debian's python3-websockets: one frame far over the
// cap, which the library hands over in pieces.
TEST_F(WebSocketTest, MessageOverTheCapClosesWith1009AtAnotherServer)
{
    ChildProcess peer;
    ASSERT_TRUE(
        peer.start(TEST_PYTHON, {WEBSOCKET_TEST_DIR "/oversize_message_server.py", "300000"}));
    std::string line;
    ASSERT_TRUE(peer.readLine(line, std::chrono::seconds(20)));
    ASSERT_EQ(line.rfind("port ", 0), 0u) << line;
    socket = std::make_unique<WebSocket>();
    ASSERT_TRUE(socket->setMaxMessageBytes(100000));
    ASSERT_TRUE(socket->init(&recorder, "ws://127.0.0.1:" + line.substr(5) + "/"));
    ASSERT_TRUE(runUntilEvents(3));
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"open 1", "error 2", "close"}));
    ASSERT_TRUE(peer.readLine(line, std::chrono::seconds(20)));
    EXPECT_EQ(line, "close 1009");
    EXPECT_EQ(peer.wait(std::chrono::seconds(20)), 0);
}

// Counts the events of many sockets.
class EventCounter : public WebSocket::Delegate
{
public:
    void onOpen(WebSocket*) override
    {
        ++opens;
    }
    void onMessage(WebSocket*, const WebSocket::Data&) override
    {
        ++messages;
    }
    void onClose(WebSocket*) override {}
    void onError(WebSocket*, WebSocket::ErrorCode) override
    {
        ++errors;
    }

    int opens = 0;
    int messages = 0;
    int errors = 0;
};

// Starts the echo server that serves many sockets at once; its ws:// URL, empty on failure.
std::string startEchoPeer(ChildProcess& peer)
{
    std::string line;
    if (!peer.start(TEST_PYTHON, {WEBSOCKET_TEST_DIR "/echo_server.py"}) ||
        !peer.readLine(line, std::chrono::seconds(20)) || line.rfind("port ", 0) != 0)
    {
        return {};
    }
    return "ws://127.0.0.1:" + line.substr(5) + "/";
}

// Bytes the program has allocated and not yet freed.
size_t heapBytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Many sockets that overlap, against a server that serves them all at once, keep no memory:
// each batch opens, echoes a message and closes before the next, and what is left afterwards
// is checked for leaks right away.
TEST_F(WebSocketTest, TwoThousandOverlappingSocketsLeaveNothingBehind)
{
    ChildProcess peer;
    const std::string url = startEchoPeer(peer);
    ASSERT_FALSE(url.empty());
    constexpr int kBatches = 40;
    constexpr int kBatchSockets = 50;
    EventCounter counter;
    for (int batch = 0; batch < kBatches; ++batch)
    {
        SCOPED_TRACE("batch " + std::to_string(batch));
        std::vector<std::unique_ptr<WebSocket>> sockets;
        for (int i = 0; i < kBatchSockets; ++i)
        {
            sockets.push_back(std::make_unique<WebSocket>());
            ASSERT_TRUE(sockets.back()->init(&counter, url));
        }
        const int opened = counter.opens + kBatchSockets;
        ASSERT_TRUE(runUntil([&] { return counter.opens + counter.errors >= opened; }))
            << counter.opens << " of " << opened << " open";
        ASSERT_EQ(counter.errors, 0);
        for (std::unique_ptr<WebSocket>& socket : sockets)
        {
            socket->sendTextMessage("hi");
        }
        const int echoed = counter.messages + kBatchSockets;
        ASSERT_TRUE(runUntil([&] { return counter.messages >= echoed; }));
    }
    EXPECT_EQ(counter.opens, kBatches * kBatchSockets);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

// What an open socket holds does not grow with the process's descriptor limit, and plain
// sockets take none of the TLS library's process-wide slots, which are never given back.
TEST_F(WebSocketTest, SocketsCostTheSameWhateverTheDescriptorLimit)
{
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 65536);
    if (limit.rlim_cur < 16384)
    {
        GTEST_SKIP() << "the descriptor limit is " << limit.rlim_max;
    }
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    ChildProcess peer;
    const std::string url = startEchoPeer(peer);
    ASSERT_FALSE(url.empty());
    // Each probe takes a slot of its own.
    const int firstFreeSlot = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);

    constexpr int kSockets = 20;
    EventCounter counter;
    const size_t heapBefore = heapBytesInUse();
    std::vector<std::unique_ptr<WebSocket>> sockets;
    for (int i = 0; i < kSockets; ++i)
    {
        sockets.push_back(std::make_unique<WebSocket>());
        ASSERT_TRUE(sockets.back()->init(&counter, url));
    }
    ASSERT_TRUE(runUntil([&] { return counter.opens + counter.errors >= kSockets; }));
    ASSERT_EQ(counter.errors, 0);
    const size_t heapPerSocket = (heapBytesInUse() - heapBefore) / kSockets;
    sockets.clear();
    setrlimit(RLIMIT_NOFILE, &saved);

    // Unbounded, the library's descriptor tables alone take 16 bytes per allowed descriptor.
    EXPECT_LT(heapPerSocket, 64u * 1024u);
    EXPECT_EQ(SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr), firstFreeSlot + 1);
}

// The flood tests' limit and messages: 256 of 16 KiB make 4 MiB, far more than the queue may
// hold and more than the connection's buffers take, so the server's writes block until the
// client reads.
constexpr size_t kFloodLimit = 64 * 1024;
constexpr size_t kFloodMessageBytes = 16 * 1024;
constexpr int kFloodMessages = 256;

// The payload of a flood's message at this index: its bytes tell it apart from the others.
std::string floodPayload(int index)
{
    std::string bytes(kFloodMessageBytes, static_cast<char>(index));
    bytes.replace(0, 4, std::to_string(1000 + index));
    return bytes;
}

std::vector<Frame> makeFlood()
{
    std::vector<Frame> flood;
    for (int i = 0; i < kFloodMessages; ++i)
    {
        flood.push_back({LoopbackWebSocketServer::kBinary, true, floodPayload(i)});
    }
    return flood;
}

TEST_F(WebSocketTest, FloodWaitsInTheSocketWhileTheQueueIsFull)
{
    open();
    socket->setMaxQueuedBytes(kFloodLimit);
    server.send(makeFlood());

    // No frame runs, so nothing is delivered: the queue fills up to its limit, then stays.
    size_t most = 0;
    const auto watchUntil = [&](std::chrono::milliseconds span, size_t level)
    {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end && most <= kFloodLimit && most < level)
        {
            most = std::max(most, socket->getQueuedBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    watchUntil(std::chrono::seconds(10), kFloodLimit - kFloodMessageBytes + 1);
    watchUntil(std::chrono::milliseconds(200), SIZE_MAX);
    EXPECT_GT(most, kFloodLimit - kFloodMessageBytes);
    EXPECT_LE(most, kFloodLimit);

    // Then every message arrives, whole and in order.
    ASSERT_TRUE(runUntilEvents(1 + kFloodMessages));
    for (int i = 0; i < kFloodMessages; ++i)
    {
        ASSERT_EQ(recorder.events[1 + i], "binary " + floodPayload(i)) << "message " << i;
    }
    EXPECT_EQ(socket->getQueuedBytes(), 0u);
}

TEST_F(WebSocketTest, ServerCloseIsReportedOnce)
{
    open();
    server.closeClient();
    ASSERT_TRUE(runUntilEvents(2));
    EXPECT_EQ(recorder.events[1], "close");
    EXPECT_EQ(socket->getReadyState(), kStateClosed);
    socket->close();
    runFrames(3, 0.016f);
    EXPECT_EQ(recorder.events.size(), 2u);
    // Sends after the close are dropped.
    socket->sendTextMessage("late");
    EXPECT_TRUE(server.takeMessages().empty());
}

TEST_F(WebSocketTest, CloseReportsAtOnceAndOnlyOnce)
{
    server.holdHandshakes(true);
    connect(server.url("/"));
    socket->sendTextMessage("before open"); // dropped: not open yet
    server.holdHandshakes(false);
    ASSERT_TRUE(runUntilEvents(1));
    socket->close();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"open 1", "close"}));
    EXPECT_EQ(socket->getReadyState(), kStateClosed);
    socket->close();
    runFrames(3, 0.016f);
    EXPECT_EQ(recorder.events.size(), 2u);
    EXPECT_TRUE(server.takeMessages().empty());
}

TEST_F(WebSocketTest, CloseEndsWithANormalClosureTheServerSees)
{
    open();
    socket->sendTextMessage("bye"); // queued before the close, so sent before it
    socket->close();
    EXPECT_EQ(socket->getReadyState(), kStateClosed);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"open 1", "close"}));
    ASSERT_TRUE(runUntil([this] { return server.getCloseCode() != 0; }));
    EXPECT_EQ(server.getCloseCode(), 1000);
    const auto messages = server.takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, "bye");

    // Destroying an open socket closes it the same way.
    ASSERT_TRUE(runUntil([this] { return !server.hasClient(); }));
    recorder.events.clear();
    open();
    socket.reset();
    ASSERT_TRUE(runUntil([this] { return server.getCloseCode() != 0; }));
    EXPECT_EQ(server.getCloseCode(), 1000);
}

TEST_F(WebSocketTest, CloseWaitsForTheServersAnswerAtMostASecond)
{
    struct Case
    {
        const char* name;
        bool answersClose;
        bool isGivenUp;
    };
    const Case cases[] = {
        {"answering server", true, false},
        {"silent server", false, true}, // close returns after the wait, the connection dropped
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(runUntil([this] { return !server.hasClient(); }));
        recorder.events.clear();
        server.setAnswersClose(c.answersClose);
        open();
        LogLines log;
        socket->close();
        EXPECT_EQ(socket->getReadyState(), kStateClosed);
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"open 1", "close"}));
        EXPECT_EQ(log.contains("did not answer the close"), c.isGivenUp) << log.text();
        ASSERT_TRUE(runUntil([this] { return server.getCloseCode() != 0; }));
        EXPECT_EQ(server.getCloseCode(), 1000);
    }
}

TEST_F(WebSocketTest, CloseWhileAFloodWaitsStillEndsWithANormalClosure)
{
    open();
    socket->setMaxQueuedBytes(kFloodLimit);
    server.send(makeFlood());
    // No frame runs, so the queue fills and the worker stops reading; the server blocks.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (socket->getQueuedBytes() <= kFloodLimit - kFloodMessageBytes &&
           std::chrono::steady_clock::now() < end)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(socket->getQueuedBytes(), kFloodLimit - kFloodMessageBytes);

    LogLines log;
    socket->close();
    EXPECT_EQ(socket->getReadyState(), kStateClosed);
    // The server's answer came within the wait: close did not have to drop the connection.
    EXPECT_FALSE(log.contains("did not answer the close")) << log.text();
    ASSERT_TRUE(runUntil([this] { return server.getCloseCode() != 0; }));
    EXPECT_EQ(server.getCloseCode(), 1000);
    // Nothing of the flood is delivered after the close.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"open 1", "close"}));
}

TEST_F(WebSocketTest, RefusedConnectionGivesErrorThenClose)
{
    int closedPort = 0;
    {
        LoopbackWebSocketServer gone;
        closedPort = gone.getPort();
    }
    connect("ws://127.0.0.1:" + std::to_string(closedPort) + "/");
    ASSERT_TRUE(runUntilEvents(2));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"error 1", "close"}));
    // Destroying the socket after the error joins its worker.
    socket.reset();
}

TEST_F(WebSocketTest, OffersTheGivenProtocolsInOrder)
{
    const std::vector<std::string> protocols = {"chat", "superchat"};
    open(&protocols);
    EXPECT_EQ(server.getOfferedProtocols(), "chat, superchat");
    socket.reset();
    recorder.events.clear();
    const std::vector<std::string> none;
    ASSERT_TRUE(runUntil([this] { return !server.hasClient(); }));
    open(&none);
    EXPECT_EQ(server.getOfferedProtocols(), "");
}

TEST_F(WebSocketTest, SecureSocketsVerifyTheServer)
{
    TempFolder folder;
    const TestCertificate certificate = TestCertificate::make(folder.getPath(), "ws");
    ASSERT_FALSE(certificate.certificatePath.empty());
    LoopbackWebSocketServer secure(certificate.certificatePath, certificate.keyPath);
    ASSERT_TRUE(secure.isRunning());

    connect(secure.url("/s"));
    ASSERT_TRUE(runUntilEvents(2));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"error 1", "close"}));

    socket.reset();
    recorder.events.clear();
    engine2d::TlsTrust::setCertificateAuthorityFile(certificate.certificatePath);
    connect(secure.url("/s"));
    ASSERT_TRUE(runUntilEvents(1));
    EXPECT_EQ(recorder.events[0], "open 1");
    socket->sendTextMessage("over tls");
    ASSERT_TRUE(runUntilEvents(2));
    EXPECT_EQ(recorder.events[1], "text over tls");
}

} // namespace
