/*
 * Drives the client's connection manager against a TestServer over loopback sockets, through
 * connecting, login, framing, flow control and closing. A typical case sets the server's options,
 * starts it, connects, exchanges frames and closes, then compares the manager's flags with the
 * report that the server's wait() returns. The network work goes on beside the test, so cases wait
 * for a flag or a frame before they check the outcome. Limits on the manager or its queue are set
 * before connecting, so that they hold from the first byte.
 */
#include "network_fixture.h"

#include "net/OctetsStream.h"
#include "netserver/FrameChannel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace netserver
{
namespace
{

// The length is passed explicitly, so payloads may contain zero bytes, as the patterned ones do.
Frame frameOf(uint32_t type, const std::string& text)
{
    return Frame{type, GNET::Octets(text.data(), text.size())};
}

std::string textOf(const GNET::Octets& octets)
{
    return std::string(static_cast<const char*>(octets.begin()), octets.size());
}

// Deterministic bytes that differ from frame to frame.
std::string patterned(size_t size, unsigned seed)
{
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
    {
        // With seed 1 the first bytes are 17 >> 3 = 2, 148 >> 3 = 18 and 279 >> 3 = 34. A lost,
        // doubled or swapped piece therefore shows up in a comparison.
        text[i] = static_cast<char>((i * 131 + seed * 17) >> 3);
    }
    return text;
}

using Mode = TestServer::Mode;

TEST_F(NetworkTest, ConnectsEchoesAndClosesOnRequest)
{
    // One literal address and one name that needs resolving. The second turn also shows that the
    // same manager can connect again after a close.
    for (const char* host : {"127.0.0.1", "localhost"})
    {
        SCOPED_TRACE(host);
        TestServer server(TestServer::Options{});
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(connect(host, server.getPort()));
        EXPECT_TRUE(manager().isConnected());
        EXPECT_FALSE(manager().isSessionAborted());

        sendFrame(manager(), frameOf(kEcho, "ping"));
        Frame reply;
        ASSERT_TRUE(receiveFrame(manager(), reply, kTimeout));
        EXPECT_EQ(reply.type, kEchoReply);
        EXPECT_EQ(textOf(reply.payload), "ping");

        // The id goes at once; the deleted flag waits for the socket to close.
        manager().close();
        EXPECT_FALSE(manager().isConnected());
        EXPECT_TRUE(waitDeleted());
        // The deletion is awaited first, so the server's report covers the whole connection,
        // including the client's close.
        const TestServer::Report report = server.wait();
        EXPECT_TRUE(report.peerClosed);
        EXPECT_EQ(report.framesReceived, 1u);
    }
}

TEST_F(NetworkTest, ConnectsOverIPv6)
{
    TestServer::Options options;
    options.ipv6 = true;
    TestServer server(options);
    // A start that fails is taken to mean that the machine has no IPv6 loopback, so the test is
    // skipped and not failed.
    if (!server.start())
    {
        GTEST_SKIP() << "no IPv6 loopback";
    }
    ASSERT_TRUE(connect("::1", server.getPort()));
    sendFrame(manager(), frameOf(kEcho, "six"));
    Frame reply;
    ASSERT_TRUE(receiveFrame(manager(), reply, kTimeout));
    EXPECT_EQ(textOf(reply.payload), "six");
}

TEST_F(NetworkTest, EveryFailedConnectIsReportedAsAnAbort)
{
    struct Case
    {
        const char* host;
        std::string port;
    };
    const Case cases[] = {
        {"127.0.0.1", std::to_string(TestServer::unusedPort())}, // nothing listens
        {"", "80"},            // does not resolve, and no address to fall back on
        {"127.0.0.1", "port"}, // no such service
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.host) + " " + c.port);
        manager().connectTo(c.host, c.port, GNET::Octets(), GNET::Octets());
        // Failure arrives through the abort flag and not from connectTo, whose call comes back
        // before the outcome is checked.
        EXPECT_TRUE(waitFor([] { return manager().isSessionAborted(); }));
        EXPECT_FALSE(manager().isSessionAdded());
        EXPECT_FALSE(manager().isConnected());
    }
}

TEST_F(NetworkTest, PeerCloseEndsTheSession)
{
    TestServer::Options options;
    options.mode = Mode::kCloseAtOnce;
    TestServer server(options);
    ASSERT_TRUE(server.start());
    // The server may hang up right after accepting, so the test waits for the end of the session
    // and not for a connected state.
    manager().connectTo("127.0.0.1", std::to_string(server.getPort()), GNET::Octets(),
                        GNET::Octets());
    ASSERT_TRUE(waitDeleted());
    // The added flag stays set after the session has ended. It tells a connection that was made
    // and lost from one that never came about.
    EXPECT_TRUE(manager().isSessionAdded());
    EXPECT_FALSE(manager().isConnected());
    EXPECT_EQ(server.wait().accepted, 1);
}

TEST_F(NetworkTest, ServerStopEndsAnIdleSession)
{
    // The server waits in a blocking read of a logged-in session; its stop must end that
    // read, be reported as a stop and not as the client's close, and close the connection.
    TestServer server(loginOptions());
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(connect("127.0.0.1", server.getPort(), loginOptions()));
    // loginClient returns an error text; an empty one means that the login succeeded.
    ASSERT_EQ(loginClient(manager(), kTimeout), "");
    server.stop();
    ASSERT_TRUE(waitDeleted());
    const TestServer::Report report = server.wait();
    EXPECT_EQ(report.error, "stopped");
    EXPECT_FALSE(report.peerClosed);
}

TEST_F(NetworkTest, FramesArriveWholeHoweverTheServerCutsThem)
{
    // An empty payload, a short one and one of 300 bytes: the first has nothing after its header,
    // the last spans many of the small writes.
    const std::vector<Frame> greeting = {frameOf(20, ""), frameOf(21, "hello"),
                                         frameOf(22, patterned(300, 1))};
    struct Case
    {
        const char* name;
        size_t chunkBytes;
        bool coalesce;
        bool login;
    };
    const Case cases[] = {
        {"every byte in its own write", 1, false, false},
        {"writes of three bytes", 3, false, false},
        {"all frames in one write", 0, true, false},
        {"compressed and enciphered, every byte in its own write", 1, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The login case needs matching options on both sides, so the same object configures the
        // server and is passed to connect.
        TestServer::Options options = c.login ? loginOptions() : TestServer::Options();
        options.greeting = greeting;
        options.writeChunkBytes = c.chunkBytes;
        options.coalesceGreeting = c.coalesce;
        TestServer server(options);
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(connect("127.0.0.1", server.getPort(), options));
        if (c.login)
        {
            // The login exchange has to be finished before the loop below reads, which expects the
            // greeting frames next and in order.
            ASSERT_EQ(loginClient(manager(), kTimeout), "");
        }
        for (const Frame& expected : greeting)
        {
            Frame frame;
            ASSERT_TRUE(receiveFrame(manager(), frame, kTimeout));
            EXPECT_EQ(frame.type, expected.type);
            EXPECT_EQ(frame.payload, expected.payload);
        }
        manager().close();
        EXPECT_TRUE(waitDeleted());
    }
}

TEST_F(NetworkTest, LoginSwitchesSecurityAndAnswersComeCompressed)
{
    TestServer server(loginOptions());
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(connect("127.0.0.1", server.getPort(), loginOptions()));
    // The login frame is queued just before the switch and must still go out in clear.
    ASSERT_EQ(loginClient(manager(), kTimeout), "");

    // Sizes around and beyond the 8192-byte buffers on both sides.
    const size_t sizes[] = {0, 1, 8000, 8192, 20000, 100000};
    for (size_t size : sizes)
    {
        SCOPED_TRACE(size);
        const std::string payload = patterned(size, static_cast<unsigned>(size));
        sendFrame(manager(), frameOf(kEcho, payload));
        Frame reply;
        ASSERT_TRUE(receiveFrame(manager(), reply, kTimeout));
        EXPECT_EQ(reply.type, kEchoReply);
        // Comparing inside EXPECT_TRUE keeps a failure from printing payloads of up to 100000
        // bytes.
        EXPECT_TRUE(textOf(reply.payload) == payload);
    }
    manager().close();
    const TestServer::Report report = server.wait();
    EXPECT_TRUE(report.loggedIn);
    // One frame for each size, six in all; the login frame is not part of this count.
    EXPECT_EQ(report.framesReceived, std::size(sizes));
    EXPECT_EQ(report.error, "");
}

TEST_F(NetworkTest, BackpressureHoldsOutputUntilThePeerReadsAgain)
{
    TestServer::Options options;
    options.mode = Mode::kStopReading;
    options.receiveBufferBytes = 65536;
    TestServer server(options);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(connect("127.0.0.1", server.getPort()));

    // 8 MiB cannot fit in the socket buffers of a peer that does not read.
    std::string all;
    // 128 frames of 65536 bytes make 8388608 bytes. Each index is also the seed, so the payloads
    // differ.
    for (unsigned i = 0; i < 128; ++i)
    {
        const std::string payload = patterned(65536, i);
        all += payload;
        sendFrame(manager(), frameOf(kData, payload));
    }
    // Bytes still queued show that the sends did not wait for the peer, and the session must stay
    // open in this state.
    EXPECT_GT(manager().getQueuedBytes(manager().getSessionId()), 0u);
    EXPECT_FALSE(manager().isSessionDeleted());

    // A close with that much pending still delivers every byte, in order, first.
    server.resumeReading();
    manager().close();
    EXPECT_TRUE(waitDeleted());
    const TestServer::Report report = server.wait();
    EXPECT_TRUE(report.peerClosed);
    EXPECT_EQ(report.framesReceived, 128u);
    EXPECT_EQ(report.payloadBytes, all.size());
    // The count and the total size would also match if the content were damaged; the hash compares
    // the bytes themselves.
    EXPECT_EQ(report.payloadHash, payloadHash(GNET::Octets(all.data(), all.size())));
}

TEST_F(NetworkTest, FloodWaitsInTheSocketWhileTheFrameQueueIsFull)
{
    constexpr size_t kLimit = 64 * 1024;
    constexpr size_t kPayloadBytes = 8192;
    constexpr unsigned kFrames = 512; // 4 MiB: far more than the queue may hold
    aio::PacketQueue& queue = manager().getFrameQueue();
    // The limit has to be in place before the connect, because the server starts to send its
    // greeting on its own.
    queue.setMaxQueuedBytes(kLimit);
    TestServer::Options options;
    for (unsigned i = 0; i < kFrames; ++i)
    {
        options.greeting.push_back(frameOf(kData, patterned(kPayloadBytes, i)));
    }
    TestServer server(options);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(connect("127.0.0.1", server.getPort()));

    // Nothing is read: the queue fills up to its limit, then stays there.
    size_t most = 0;
    // Keeps the highest fill level seen in most, and returns true only when that level has passed
    // the limit.
    const auto sample = [&]
    {
        most = std::max(most, queue.getQueuedBytes());
        return most > kLimit;
    };
    // Ends once less than one payload of room is left, which is when most is above 65536 - 8192 =
    // 57344. Passing the limit ends the wait as well, and the check on most below then fails.
    EXPECT_TRUE(waitFor([&] { return sample() || most + kPayloadBytes > kLimit; }));
    // False is the good result: for 200 ms more, with data still waiting to come in, the level
    // never passed the limit.
    EXPECT_FALSE(manager().waitUntil(sample, std::chrono::milliseconds(200)));
    EXPECT_LE(most, kLimit);

    // Then every frame arrives, whole and in order.
    for (unsigned i = 0; i < kFrames; ++i)
    {
        Frame frame;
        ASSERT_TRUE(receiveFrame(manager(), frame, kTimeout)) << "frame " << i;
        ASSERT_EQ(frame.type, kData);
        ASSERT_EQ(textOf(frame.payload), patterned(kPayloadBytes, i)) << "frame " << i;
        // Each frame taken out makes room for more from the socket, so the limit is checked again
        // during the refill.
        EXPECT_LE(queue.getQueuedBytes(), kLimit);
    }
    EXPECT_EQ(queue.getQueuedBytes(), 0u);
}

TEST_F(NetworkTest, CloseWritesPendingOutputBeforeTheSocketCloses)
{
    TestServer server(TestServer::Options{});
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(connect("127.0.0.1", server.getPort()));
    sendFrame(manager(), frameOf(kData, patterned(5000, 3)));
    // The close follows the send with no wait between them, so the 5000 bytes may still be queued
    // when it is called.
    manager().close();
    EXPECT_TRUE(waitDeleted());
    const TestServer::Report report = server.wait();
    EXPECT_TRUE(report.peerClosed);
    EXPECT_EQ(report.payloadBytes, 5000u);
}

TEST_F(NetworkTest, OversizedFrameClosesTheSession)
{
    struct Case
    {
        size_t limit;
        uint32_t announced;
    };
    // The first length is 16 below the top of the 32-bit range, where adding a small header size
    // in 32 bits could wrap round to a small number. The second is a single byte over a lowered
    // limit.
    const Case cases[] = {
        {aio::Manager::kDefaultMaxFrameBytes, 0xFFFFFFF0u},
        {1024, 1025},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.announced);
        manager().setMaxFrameBytes(c.limit);
        TestServer::Options options;
        options.mode = Mode::kOversizedFrame;
        options.oversizedBytes = c.announced;
        TestServer server(options);
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(connect("127.0.0.1", server.getPort()));
        EXPECT_TRUE(waitDeleted());
        GNET::Marshal::OctetsStream frame;
        // No part of the refused frame may reach the reader.
        EXPECT_FALSE(manager().popFrame(frame));
        EXPECT_TRUE(server.wait().peerClosed);
    }
}

TEST_F(NetworkTest, CorruptCompressedInputClosesTheSession)
{
    const TestServer::Options options = loginOptions(Mode::kCorruptCompressed);
    TestServer server(options);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(connect("127.0.0.1", server.getPort(), options));
    // The server accepts the login, as its report shows, and then sends bytes that cannot be
    // decompressed. The client's side of the login therefore has to end with an error.
    EXPECT_NE(loginClient(manager(), kTimeout), "");
    EXPECT_TRUE(waitDeleted());
    const TestServer::Report report = server.wait();
    EXPECT_TRUE(report.loggedIn);
    EXPECT_TRUE(report.peerClosed);
}

TEST_F(NetworkTest, SecondConnectLeavesTheFirstOpenAndDropsItsFrames)
{
    TestServer::Options options;
    options.connections = 2;
    TestServer server(options);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(connect("127.0.0.1", server.getPort()));
    // The id is kept because the second connect makes another session current, and the first can
    // then be reached only by its id.
    const int32_t first = manager().getSessionId();
    ASSERT_TRUE(connect("127.0.0.1", server.getPort()));
    const int32_t second = manager().getSessionId();
    // The template of each attempt takes an id too.
    EXPECT_EQ(second - first, 2);
    EXPECT_EQ(manager().getSessionCount(), 2u);

    // The server serves the first connection: its answer arrives on a session that is no
    // longer current and never reaches the reader.
    ASSERT_TRUE(manager().aio::Manager::send(first, encodeFrame(frameOf(kEcho, "old"))));
    // The qualified name selects the base class's close, which takes a session id and a reason, so
    // the current session is not touched.
    manager().aio::Manager::close(first, "test");
    ASSERT_TRUE(waitFor([] { return manager().getSessionCount() == 1; }));
    // The end of the older session leaves the current one and its flags alone.
    EXPECT_FALSE(manager().isSessionDeleted());
    EXPECT_EQ(manager().getSessionId(), second);

    sendFrame(manager(), frameOf(kEcho, "new"));
    Frame reply;
    ASSERT_TRUE(receiveFrame(manager(), reply, kTimeout));
    // Had the answer to the first session slipped through, it would have been read here as "old".
    EXPECT_EQ(textOf(reply.payload), "new");
}

TEST_F(NetworkTest, SecuritySetUpWithoutSessionStillGivesANonce)
{
    GNET::Octets nonce;
    // No connect comes before this call. It must still succeed and give a nonce as long as the 8
    // bytes passed in.
    ASSERT_TRUE(manager().setupSecurityKey(GNET::Octets("12345678", 8), nonce));
    EXPECT_EQ(nonce.size(), 8u);
}

TEST_F(NetworkTest, EngineStopsBeforeStartAndRestarts)
{
    aio::NetworkClient& client = aio::NetworkClient::getInstance();
    // Stopping twice in a row and starting twice in a row must both be harmless, so callers need
    // not track the engine's state.
    client.stop();
    client.stop();
    EXPECT_TRUE(client.start());
    EXPECT_TRUE(client.start());
    client.stop();
    EXPECT_FALSE(client.getEngine().isRunning());
    // The engine is shared through getInstance, so it has to be running again before the connect
    // below, which shows that a restarted engine still carries traffic.
    EXPECT_TRUE(client.start());

    TestServer server(TestServer::Options{});
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(connect("127.0.0.1", server.getPort()));
}

} // namespace
} // namespace netserver
