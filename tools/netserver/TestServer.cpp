/*
 * Runs a loopback server on one background thread, which takes connections one after another, logs
 * each client in if asked, sends the greeting and then echoes or misbehaves as the mode says. The
 * listener is open before the thread starts, so a client can connect as soon as start has returned
 * true. Callers steer the thread through two pipes, one to stop it and one to let a paused
 * connection read on. The report and the served socket are shared under a lock each, and wait
 * hands out the report once the thread has ended.
 */
#include "netserver/TestServer.h"

#include "netserver/FrameChannel.h"

#include "net/OctetsStream.h"
#include "net/security/Security.h"
#include "net/security/session_keys.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace netserver
{

namespace
{

GNET::Security::Pointer keyed(uint32_t type, const GNET::Octets& key)
{
    GNET::Security::Pointer security(GNET::Security::Create(type));
    security->SetParameter(key);
    return security;
}

// A loopback socket address of the family with the port.
socklen_t loopbackAddress(bool ipv6, uint16_t port, sockaddr_storage& storage)
{
    // Clears the fields not set below, such as the IPv6 flow and scope, which bind would otherwise
    // read as leftovers.
    storage = sockaddr_storage{};
    if (ipv6)
    {
        auto* address = reinterpret_cast<sockaddr_in6*>(&storage);
        address->sin6_family = AF_INET6;
        address->sin6_addr = in6addr_loopback;
        address->sin6_port = htons(port);
        return sizeof(sockaddr_in6);
    }
    auto* address = reinterpret_cast<sockaddr_in*>(&storage);
    address->sin_family = AF_INET;
    address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address->sin_port = htons(port);
    return sizeof(sockaddr_in);
}

uint16_t boundPort(int socket)
{
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
    {
        return 0;
    }
    if (storage.ss_family == AF_INET6)
    {
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_port);
    }
    return ntohs(reinterpret_cast<const sockaddr_in*>(&storage)->sin_port);
}

} // namespace

TestServer::TestServer(Options options)
    : m_options(std::move(options)), m_listener(-1),
      m_port(0), m_stopPipe{-1, -1}, m_resumePipe{-1, -1}
{
    // A pipe that could not be made leaves its descriptors at -1, and start then refuses to run.
    if (pipe2(m_stopPipe, O_CLOEXEC) != 0 || pipe2(m_resumePipe, O_CLOEXEC) != 0)
    {
        std::fprintf(stderr, "netserver: pipe failed: %s\n", std::strerror(errno));
    }
}

TestServer::~TestServer()
{
    // The stop comes first so that the join need not last until the time limit. The descriptors
    // are closed only after the join, because the thread polls them.
    stop();
    if (m_thread.joinable())
    {
        m_thread.join();
    }
    for (int descriptor :
         {m_listener, m_stopPipe[0], m_stopPipe[1], m_resumePipe[0], m_resumePipe[1]})
    {
        if (descriptor >= 0)
        {
            close(descriptor);
        }
    }
}

bool TestServer::start()
{
    if (m_stopPipe[0] < 0 || m_resumePipe[0] < 0 || m_thread.joinable())
    {
        return false;
    }
    m_listener = socket(m_options.ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage address;
    const socklen_t length = loopbackAddress(m_options.ipv6, m_options.port, address);
    const int on = 1;
    // Set before listening, so that accepted sockets start with it and the window they
    // announce fits it.
    if (m_listener >= 0 && m_options.receiveBufferBytes > 0)
    {
        setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &m_options.receiveBufferBytes,
                   sizeof m_options.receiveBufferBytes);
    }
    if (m_listener < 0 || setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        bind(m_listener, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        listen(m_listener, 8) != 0)
    {
        std::fprintf(stderr, "netserver: cannot listen on the loopback %s port %u: %s\n",
                     m_options.ipv6 ? "IPv6" : "IPv4", m_options.port, std::strerror(errno));
        return false;
    }
    // With port 0 in the options the kernel picks the port, so the real one is read back from the
    // socket.
    m_port = boundPort(m_listener);
    // One deadline covers the whole run, not each connection. It is set before the thread starts,
    // which reads it without a lock.
    m_deadline = std::chrono::steady_clock::now() + m_options.timeLimit;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void TestServer::resumeReading()
{
    // The byte is never taken out of the pipe, so a resume sent before the connection waits still
    // counts, and it holds for later connections too.
    const char byte = 'r';
    (void)!write(m_resumePipe[1], &byte, 1);
}

void TestServer::stop()
{
    // The byte stays in the pipe unread, so every later poll on it also sees the stop.
    const char byte = 's';
    (void)!write(m_stopPipe[1], &byte, 1);
    // After the pipe, so that the channel tells the shut-down socket from a peer's close.
    std::lock_guard<std::mutex> lock(m_servedLock);
    m_isStopped = true;
    if (m_servedSocket >= 0)
    {
        shutdown(m_servedSocket, SHUT_RDWR);
    }
}

void TestServer::setServedSocket(int socket)
{
    std::lock_guard<std::mutex> lock(m_servedLock);
    m_servedSocket = socket;
    // A stop that fell between the accept and this call found no socket to shut down, so the
    // shutdown is made up for here.
    if (socket >= 0 && m_isStopped)
    {
        shutdown(socket, SHUT_RDWR);
    }
}

TestServer::Report TestServer::wait()
{
    if (m_thread.joinable())
    {
        m_thread.join();
    }
    std::lock_guard<std::mutex> lock(m_reportLock);
    return m_report;
}

uint16_t TestServer::unusedPort()
{
    // A port the kernel just found free; nothing listens on it unless another program takes
    // it in the meantime, and ephemeral ports are not handed out again at once.
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage address;
    const socklen_t length = loopbackAddress(false, 0, address);
    uint16_t port = 0;
    if (probe >= 0 && bind(probe, reinterpret_cast<const sockaddr*>(&address), length) == 0)
    {
        port = boundPort(probe);
    }
    if (probe >= 0)
    {
        close(probe);
    }
    return port;
}

void TestServer::serve()
{
    // A failed accept also uses up one of the connections.
    for (int served = 0; served < m_options.connections; ++served)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            m_deadline - std::chrono::steady_clock::now());
        pollfd descriptors[2] = {{m_listener, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        // The time left is checked before the poll, since a negative time-out would make poll wait
        // without end. A poll that fails ends the loop just as the deadline and the stop do.
        if (left.count() <= 0 || poll(descriptors, 2, static_cast<int>(left.count())) <= 0 ||
            descriptors[1].revents != 0)
        {
            std::lock_guard<std::mutex> lock(m_reportLock);
            m_report.error = "no connection before the time limit or the stop";
            break;
        }
        const int socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
        {
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(m_reportLock);
            ++m_report.accepted;
        }
        serveConnection(socket);
    }
    // Later connects are refused rather than left waiting.
    close(m_listener);
    // Keeps the destructor, which looks at this only after the join, from closing the same number
    // again.
    m_listener = -1;
}

void TestServer::serveConnection(int socket)
{
    // The channel owns the socket from here on, so each return below closes it.
    FrameChannel channel(socket, m_stopPipe[0], m_deadline);
    channel.countCodecTime(m_codecNanoseconds);
    // Left before the channel closes the socket, so that a stop never shuts down a
    // descriptor number that has been given to something else.
    setServedSocket(socket);
    // Locals are destroyed in reverse order, so this one, declared after the channel, gives up the
    // socket first on every way out.
    struct Leave
    {
        TestServer& server;
        ~Leave()
        {
            server.setServedSocket(-1);
        }
    } leave{*this};
    // Such a connection shows in the report only as accepted.
    if (m_options.mode == Mode::kCloseAtOnce)
    {
        return;
    }
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (m_options.login && !login(channel))
    {
        // The channel has no error text when the client answered with a wrong frame or digest,
        // hence the general one.
        record(channel, channel.error().empty() ? "login failed" : channel.error());
        return;
    }
    GNET::Octets greeting;
    for (const Frame& frame : m_options.greeting)
    {
        if (!m_options.coalesceGreeting)
        {
            channel.writeFrame(frame, m_options.writeChunkBytes);
            continue;
        }
        // Joined frames pass through the output transform in one go, so that several can reach the
        // client in a single read. Sent one by one, each has at least one send of its own.
        const GNET::Octets bytes = encodeFrame(frame);
        greeting.insert(greeting.end(), bytes.begin(), bytes.size());
    }
    if (greeting.size() != 0)
    {
        channel.writeBytes(greeting);
    }
    switch (m_options.mode)
    {
    case Mode::kStopReading:
        // Nothing is read during this wait, so what the client sends piles up in the socket
        // buffers until its own writes stall.
        if (!waitForResume())
        {
            break;
        }
        echo(channel);
        break;
    case Mode::kOversizedFrame:
    {
        // Only the type, the announced size and a 32-bit zero go out, so the client has to judge
        // the frame by its announced size. The server then reads until the client closes.
        GNET::Marshal::OctetsStream header;
        header.compact_uint32(kEcho).compact_uint32(m_options.oversizedBytes);
        header << uint32_t(0);
        channel.writeBytes(header.octets());
        channel.readUntilClosed();
        break;
    }
    case Mode::kCorruptCompressed:
        // Twelve leading one bits are no valid code.
        channel.writeBytes(GNET::Octets("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8));
        channel.readUntilClosed();
        break;
    default:
        echo(channel);
        break;
    }
    // After a close by the peer the channel's error reads "peer closed". That is the normal end,
    // so it is not reported as an error.
    record(channel, channel.peerClosed() ? std::string() : channel.error());
}

// The client proves itself with a digest over the two login values and the challenge, then sends a
// nonce of its own. Each direction has its own key: the challenge goes into the one for what the
// client sends, the nonce into the one for what it receives. Both sides must switch at the same
// frames, so the order of steps here is part of the protocol.
bool TestServer::login(FrameChannel& channel)
{
    const GNET::Octets& first = m_options.first;
    const GNET::Octets& second = m_options.second;
    const GNET::Octets challenge = GNET::sessionNonce(16);
    if (!channel.writeFrame(Frame{kChallenge, octetsPayload(challenge)}))
    {
        return false;
    }
    Frame frame;
    GNET::Octets digest;
    if (!channel.readFrame(frame) || frame.type != kLogin ||
        !readOctetsPayload(frame.payload, digest) ||
        digest != GNET::sessionDigest(first, second, challenge))
    {
        return false;
    }
    // From here on the client enciphers what it sends.
    channel.setInputSecurity(
        keyed(GNET::Security::kARCFourSecurity, GNET::sessionCipherKey(first, second, challenge)));
    GNET::Octets nonce;
    if (!channel.readFrame(frame) || frame.type != kKeyExchange ||
        !readOctetsPayload(frame.payload, nonce))
    {
        return false;
    }
    const GNET::Octets clientInputKey = GNET::sessionCipherKey(first, second, nonce);
    // The report's frame counts and hash thus begin after the key exchange and leave out the login
    // frames.
    channel.resetCounters();
    {
        std::lock_guard<std::mutex> lock(m_reportLock);
        m_report.loggedIn = true;
    }
    // Without the compressor the bytes sent later are only enciphered, so they reach the client's
    // decompressor exactly as written. No welcome is sent in this mode.
    if (m_options.mode == Mode::kCorruptCompressed)
    {
        channel.setOutputSecurity(keyed(GNET::Security::kARCFourSecurity, clientInputKey));
        return true;
    }
    // Set before the welcome, which is the first frame to go out compressed and enciphered.
    channel.setOutputSecurity(keyed(GNET::Security::kCompressARCFourSecurity, clientInputKey));
    GNET::Marshal::OctetsStream welcome;
    welcome << std::string(kWelcomeText);
    return channel.writeFrame(Frame{kLoginOk, welcome.octets()}, m_options.writeChunkBytes);
}

bool TestServer::echo(FrameChannel& channel)
{
    Frame frame;
    while (channel.readFrame(frame))
    {
        // Frames of other types are counted by the channel but get no answer.
        if (frame.type == kEcho &&
            !channel.writeFrame(Frame{kEchoReply, frame.payload}, m_options.writeChunkBytes))
        {
            return false;
        }
    }
    return channel.peerClosed();
}

bool TestServer::waitForResume()
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        m_deadline - std::chrono::steady_clock::now());
    pollfd descriptors[2] = {{m_resumePipe[0], POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
    // A stop wins when both pipes are readable.
    return left.count() > 0 && poll(descriptors, 2, static_cast<int>(left.count())) > 0 &&
           descriptors[1].revents == 0;
}

void TestServer::record(const FrameChannel& channel, const std::string& error)
{
    std::lock_guard<std::mutex> lock(m_reportLock);
    m_report.peerClosed = m_report.peerClosed || channel.peerClosed();
    m_report.framesReceived += channel.framesReceived();
    m_report.payloadBytes += channel.payloadBytes();
    // The counts add up over the connections, but the hash is that of the latest one recorded:
    // after connections of 3 and 2 frames the report shows 5 frames and the hash of the last 2
    // payloads.
    m_report.payloadHash = channel.payloadHash();
    // A connection that ends well leaves the error of an earlier one in place.
    if (!error.empty())
    {
        m_report.error = error;
    }
}

} // namespace netserver
