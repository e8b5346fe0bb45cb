#include "netserver/FrameChannel.h"

#include "net/OctetsSink.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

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
    const auto start = Clock::now();
    GNET::OctetsSink clear(m_clear);
    m_inputSecurity->UpdateInto(buffer, static_cast<size_t>(count), clear);
    addCodecTime(Clock::now() - start);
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
    const auto start = Clock::now();
    const bool isDecoded = decodeFrame(m_clear, frame);
    addCodecTime(Clock::now() - start);
    return isDecoded;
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

// Gathers the output transform's bytes into sends of one chunk each, made as each chunk
// fills: the peer reads the start of a large frame while the rest is still transformed, as it
// would from a server that streams its replies.
class FrameChannel::ChunkedSender : public GNET::ByteSink
{
public:
    ChunkedSender(FrameChannel& channel, size_t chunkBytes)
        : m_channel(channel), m_chunkBytes(chunkBytes == 0 ? kDefaultChunkBytes : chunkBytes),
          m_isFailed(false)
    {
        m_pending.reserve(m_chunkBytes);
    }

    void Write(const void* bytes, size_t size) override
    {
        const auto* from = static_cast<const unsigned char*>(bytes);
        while (size > 0 && !m_isFailed)
        {
            const size_t take = std::min(size, m_chunkBytes - m_pending.size());
            m_pending.insert(m_pending.end(), from, from + take);
            from += take;
            size -= take;
            if (m_pending.size() == m_chunkBytes)
            {
                sendPending();
            }
        }
    }

    // Sends what is left; false when a send failed.
    bool finish()
    {
        if (!m_pending.empty() && !m_isFailed)
        {
            sendPending();
        }
        return !m_isFailed;
    }

    // The time spent in sends and in waits for room, which is not the codec's.
    Clock::duration socketTime() const
    {
        return m_socketTime;
    }

private:
    static constexpr size_t kDefaultChunkBytes = 65536;

    void sendPending()
    {
        const auto start = Clock::now();
        m_isFailed = !m_channel.sendAll(m_pending.data(), m_pending.size());
        m_socketTime += Clock::now() - start;
        m_pending.clear();
    }

    FrameChannel& m_channel;
    size_t m_chunkBytes;
    std::vector<unsigned char> m_pending;
    bool m_isFailed;
    Clock::duration m_socketTime{};
};

bool FrameChannel::sendAll(const unsigned char* data, size_t size)
{
    size_t sent = 0;
    while (sent < size)
    {
        // The socket is tried first: it mostly has room, and a poll would only cost a call.
        const ssize_t count = send(m_socket, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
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

bool FrameChannel::writeBytes(const GNET::Octets& bytes, size_t chunkBytes)
{
    // The transform may work where the bytes lie: it gets a copy of its own.
    GNET::Octets copy(bytes.begin(), bytes.size());
    return transformAndSend(copy, chunkBytes);
}

bool FrameChannel::writeFrame(const Frame& frame, size_t chunkBytes)
{
    const auto start = Clock::now();
    encodeFrame(frame, m_outgoing);
    addCodecTime(Clock::now() - start);
    return transformAndSend(m_outgoing, chunkBytes);
}

bool FrameChannel::transformAndSend(GNET::Octets& bytes, size_t chunkBytes)
{
    const auto start = Clock::now();
    ChunkedSender sender(*this, chunkBytes);
    m_outputSecurity->UpdateInto(bytes.begin(), bytes.size(), sender);
    // Counted before the last send, so a peer that has the whole frame sees the count.
    addCodecTime(Clock::now() - start - sender.socketTime());
    return sender.finish();
}

void FrameChannel::addCodecTime(Clock::duration time)
{
    if (m_codecNanoseconds != nullptr)
    {
        m_codecNanoseconds->fetch_add(static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(time).count()));
    }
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
