#include "netserver/FrameChannel.h"

#include "net/OctetsSink.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace netserver
{

namespace
{

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t continueHash(uint64_t hash, const GNET::Octets& payload)
{
    const auto* bytes = static_cast<const unsigned char*>(payload.begin());
    const size_t size = payload.size();
    for (size_t i = 0; i < size; ++i)
    {
        hash = (hash ^ bytes[i]) * kFnvPrime;
    }
    return hash;
}

// Adds the time of its scope to a count, when there is one.
class CodecTimer
{
public:
    explicit CodecTimer(std::atomic<uint64_t>* nanoseconds)
        : m_nanoseconds(nanoseconds),
          m_start(nanoseconds != nullptr ? FrameChannel::Clock::now()
                                         : FrameChannel::Clock::time_point())
    {
    }
    ~CodecTimer()
    {
        if (m_nanoseconds != nullptr)
        {
            m_nanoseconds->fetch_add(static_cast<uint64_t>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(FrameChannel::Clock::now() -
                                                                     m_start)
                    .count()));
        }
    }

private:
    std::atomic<uint64_t>* m_nanoseconds;
    FrameChannel::Clock::time_point m_start;
};

} // namespace

FrameChannel::FrameChannel(int socket, int stopDescriptor, Clock::time_point deadline)
    : m_socket(socket), m_stopDescriptor(stopDescriptor), m_deadline(deadline),
      m_inputSecurity(GNET::Security::Create(GNET::Security::kNullSecurity)),
      m_outputSecurity(GNET::Security::Create(GNET::Security::kNullSecurity)), m_peerClosed(false),
      m_framesReceived(0), m_payloadBytes(0), m_hash(kFnvOffset), m_codecNanoseconds(nullptr)
{
    // A read then waits without a poll before it, as a plain blocking server does.
    const auto left = std::max(std::chrono::duration_cast<std::chrono::microseconds>(
                                   deadline - Clock::now()),
                               std::chrono::microseconds(1));
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(left.count() / 1000000);
    timeout.tv_usec = static_cast<suseconds_t>(left.count() % 1000000);
    setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

FrameChannel::~FrameChannel()
{
    close(m_socket);
}

bool FrameChannel::fail(const std::string& text)
{
    if (m_error.empty())
    {
        m_error = text;
    }
    return false;
}

bool FrameChannel::waitFor(short events)
{
    for (;;)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
        if (left.count() <= 0)
        {
            return fail("time limit reached");
        }
        pollfd descriptors[2] = {{m_socket, events, 0}, {m_stopDescriptor, POLLIN, 0}};
        const int ready = poll(descriptors, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
        {
            continue;
        }
        if (ready < 0)
        {
            return fail(std::string("poll: ") + std::strerror(errno));
        }
        if (descriptors[1].revents != 0)
        {
            return fail("stopped");
        }
        if (descriptors[0].revents != 0)
        {
            return true;
        }
    }
}

bool FrameChannel::isStopped() const
{
    pollfd stop{m_stopDescriptor, POLLIN, 0};
    return poll(&stop, 1, 0) > 0;
}

bool FrameChannel::receive()
{
    char buffer[65536];
    const ssize_t count = recv(m_socket, buffer, sizeof buffer, 0);
    if (count == 0)
    {
        // A stop shuts the socket down, which reads as the peer's close.
        if (isStopped())
        {
            return fail("stopped");
        }
        m_peerClosed = true;
        return fail("peer closed");
    }
    if (count < 0 && errno == EINTR)
    {
        return true;
    }
    if (count < 0)
    {
        return errno == EAGAIN || errno == EWOULDBLOCK
                   ? fail("time limit reached")
                   : fail(std::string("recv: ") + std::strerror(errno));
    }
    CodecTimer timer(m_codecNanoseconds);
    GNET::OctetsSink clear(m_clear);
    m_inputSecurity->UpdateInto(buffer, static_cast<size_t>(count), clear);
    return true;
}

bool FrameChannel::readFrame(Frame& frame)
{
    // The previous payload is hashed only now, once its answer has gone out, so that the
    // hash adds nothing to a round trip.
    m_hash = continueHash(m_hash, m_unhashed);
    m_unhashed = GNET::Octets();
    // Nothing buffered cannot hold a frame: no decoding attempt (and its exception) then.
    while (m_clear.size() == 0 || !decodeNext(frame))
    {
        if (!receive())
        {
            return false;
        }
    }
    m_unhashed = frame.payload;
    m_payloadBytes += frame.payload.size();
    ++m_framesReceived;
    return true;
}

bool FrameChannel::decodeNext(Frame& frame)
{
    CodecTimer timer(m_codecNanoseconds);
    return decodeFrame(m_clear, frame);
}

uint64_t FrameChannel::payloadHash() const
{
    return continueHash(m_hash, m_unhashed);
}

bool FrameChannel::readUntilClosed()
{
    Frame frame;
    while (readFrame(frame))
    {
    }
    return m_peerClosed;
}

uint64_t payloadHash(const GNET::Octets& payload)
{
    return continueHash(kFnvOffset, payload);
}

bool FrameChannel::writeBytes(const GNET::Octets& bytes, size_t chunkBytes)
{
    GNET::Octets wire;
    {
        CodecTimer timer(m_codecNanoseconds);
        wire = bytes;
        m_outputSecurity->Update(wire);
    }
    const auto* data = static_cast<const char*>(static_cast<const GNET::Octets&>(wire).begin());
    size_t sent = 0;
    const size_t chunk = chunkBytes == 0 ? wire.size() : chunkBytes;
    while (sent < wire.size())
    {
        // The socket is tried first: it mostly has room, and a poll would only cost a call.
        const size_t size = std::min(chunk, wire.size() - sent);
        const ssize_t count = send(m_socket, data + sent, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            if (!waitFor(POLLOUT))
            {
                return false;
            }
            continue;
        }
        if (count <= 0)
        {
            return fail(std::string("send: ") + std::strerror(errno));
        }
        sent += static_cast<size_t>(count);
    }
    return true;
}

bool FrameChannel::writeFrame(const Frame& frame, size_t chunkBytes)
{
    GNET::Octets bytes;
    {
        CodecTimer timer(m_codecNanoseconds);
        bytes = encodeFrame(frame);
    }
    return writeBytes(bytes, chunkBytes);
}

void FrameChannel::setInputSecurity(GNET::Security::Pointer security)
{
    m_inputSecurity = std::move(security);
    m_inputSecurity->Update(m_clear);
}

void FrameChannel::setOutputSecurity(GNET::Security::Pointer security)
{
    m_outputSecurity = std::move(security);
}

void FrameChannel::countCodecTime(std::atomic<uint64_t>& nanoseconds)
{
    m_codecNanoseconds = &nanoseconds;
}

void FrameChannel::resetCounters()
{
    m_framesReceived = 0;
    m_payloadBytes = 0;
    m_hash = kFnvOffset;
    m_unhashed = GNET::Octets();
}

} // namespace netserver
