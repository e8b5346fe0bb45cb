/*
 * Keeps the table of open sessions by id and cuts their received bytes into frames. receiveFrames
 * takes bytes as they are read and carries an unfinished frame over in the assembling buffer,
 * while splitFrames works on a buffer that may hold several frames; both pass each complete frame,
 * header included, to onRecvFrame and stop when it returns false. The table is guarded by m_lock,
 * under which calls from other threads find a session and act on it, while the session hooks and
 * resumed reads run without it.
 */
#include "net/session/Manager.h"

#include "net/io/ActiveIO.h"
#include "net/io/SockAddr.h"
#include "net/session/ManagerSession.h"
#include "net/session/ProtocolException.h"

#include "core/support/byte_order.h"
#include "core/support/compact_uint32.h"

#include <algorithm>

#include <stdexcept>
#include <vector>

namespace aio
{

namespace
{

// The two compact numbers at the front of a frame.
struct FrameHeader
{
    uint32_t type = 0;
    uint32_t payloadBytes = 0;
    size_t headerBytes = 0;

    // The length in the header covers the payload alone: a two-byte header announcing 100 bytes
    // makes a frame of 102.
    size_t frameBytes() const
    {
        return headerBytes + payloadBytes;
    }
};

// Reads compact numbers from raw bytes; a read past the end marks the header incomplete.
class HeaderReader
{
public:
    HeaderReader(const unsigned char* bytes, size_t size) : m_bytes(bytes), m_size(size)
    {
    }

    uint8_t peekByte()
    {
        if (m_position == m_size)
        {
            // The zero returned is only a filler; readFrameHeader reports the header as incomplete
            // and its values must not be used.
            m_isShort = true;
            return 0;
        }
        return m_bytes[m_position];
    }

    void skipByte()
    {
        // Clamping keeps the position within the size, so the subtraction in readBigEndian cannot
        // wrap around.
        m_position = std::min(m_position + 1, m_size);
    }

    uint32_t readBigEndian(size_t width)
    {
        if (m_size - m_position < width)
        {
            m_isShort = true;
            m_position = m_size;
            return 0;
        }
        const unsigned char* at = m_bytes + m_position;
        m_position += width;
        // Only widths 2 and 4 are meaningful here: any width but 2 is read as four bytes.
        return width == 2 ? engine2d::readBigEndian16(at) : engine2d::readBigEndian32(at);
    }

    bool isShort() const
    {
        return m_isShort;
    }

    size_t position() const
    {
        return m_position;
    }

private:
    const unsigned char* m_bytes;
    size_t m_size;
    size_t m_position = 0;
    bool m_isShort = false;
};

// False while the header is still incomplete.
bool readFrameHeader(const unsigned char* bytes, size_t size, FrameHeader& header)
{
    HeaderReader reader(bytes, size);
    header.type = engine2d::readCompactUint32(reader);
    header.payloadBytes = engine2d::readCompactUint32(reader);
    header.headerBytes = reader.position();
    return !reader.isShort();
}

[[noreturn]] void refuseOversized(int32_t sessionId, const FrameHeader& header, size_t limit)
{
    throw ProtocolException("session %d: frame of type %u announces %u bytes, over the limit "
                            "of %zu",
                            sessionId, header.type, header.payloadBytes, limit);
}

void checkFrameSize(int32_t sessionId, const FrameHeader& header, size_t limit)
{
    if (header.payloadBytes > limit)
    {
        refuseOversized(sessionId, header, limit);
    }
}

} // namespace

Manager::Manager() : m_maxFrameBytes(kDefaultMaxFrameBytes)
{
}

Manager::~Manager() = default;

bool Manager::onRecvFrame(int32_t sessionId, const GNET::Marshal::OctetsStream& frame)
{
    // Returning true counts the frame as taken, so without an override frames are discarded and
    // reading goes on.
    return true;
}

// Delivers the complete frames at the front of the buffer and leaves the rest in it. With three
// 10-byte frames of which the second is refused, the first is removed, 20 bytes stay and the
// result is false, so a later call starts again with the refused frame.
bool Manager::splitFrames(int32_t sessionId, GNET::Marshal::OctetsStream& received)
{
    // The limit is read once, so a change from another thread cannot apply to only some frames of
    // this call.
    const size_t limit = getMaxFrameBytes();
    const auto* bytes = static_cast<const unsigned char*>(received.octets().begin());
    const size_t total = received.size();
    size_t consumed = 0;
    bool isTaken = true;
    const FrameHeader* oversized = nullptr;
    FrameHeader header;
    while (consumed < total && readFrameHeader(bytes + consumed, total - consumed, header))
    {
        if (header.payloadBytes > limit)
        {
            // The error waits until the loop is over, so that the good frames before this one are
            // removed from the buffer first. The header is not overwritten after the break, which
            // keeps the pointer valid.
            oversized = &header;
            break;
        }
        const size_t frameBytes = header.frameBytes();
        if (total - consumed < frameBytes)
        {
            // Room for the whole frame at once, so that its remaining reads append without
            // moving what came before.
            if (consumed == 0 && received.octets().capacity() < frameBytes)
            {
                received.reserve(frameBytes);
            }
            break;
        }
        // A frame that fills the buffer is handed over as it is; others are copied out.
        const bool isWhole = consumed == 0 && frameBytes == total;
        const GNET::Octets frame =
            isWhole ? received.octets() : GNET::Octets(bytes + consumed, frameBytes);
        isTaken = onRecvFrame(sessionId, GNET::Marshal::OctetsStream(frame));
        if (!isTaken)
        {
            break;
        }
        consumed += frameBytes;
    }
    if (consumed != 0)
    {
        // The bytes pointer looks into the buffer being replaced; the remainder is copied out
        // before the assignment.
        received =
            GNET::Marshal::OctetsStream(GNET::Octets(bytes + consumed, total - consumed));
    }
    if (oversized != nullptr)
    {
        refuseOversized(sessionId, *oversized, limit);
    }
    return isTaken;
}

// Works through one read without first gathering it in a buffer. From 25 bytes of 10-byte frames,
// two frames are delivered and five bytes stay in assembling for the next read to complete. On
// entry assembling must hold no more than part of one frame; after a false return it can hold
// several, which is the case splitFrames handles.
bool Manager::receiveFrames(int32_t sessionId, GNET::Marshal::OctetsStream& assembling,
                            const void* data, size_t size)
{
    const size_t limit = getMaxFrameBytes();
    const auto* bytes = static_cast<const unsigned char*>(data);
    FrameHeader header;
    while (true)
    {
        if (assembling.size() == 0)
        {
            if (size == 0)
            {
                return true;
            }
            // Frames whole in the bytes are copied out of them directly.
            if (!readFrameHeader(bytes, size, header))
            {
                assembling.insert(assembling.end(), bytes, size);
                return true;
            }
            // The size is checked before anything is reserved, so an announced length over the
            // limit never leads to an allocation.
            checkFrameSize(sessionId, header, limit);
            const size_t frameBytes = header.frameBytes();
            if (size < frameBytes)
            {
                assembling.reserve(frameBytes);
                assembling.insert(assembling.end(), bytes, size);
                return true;
            }
            if (!onRecvFrame(sessionId,
                             GNET::Marshal::OctetsStream(GNET::Octets(bytes, frameBytes))))
            {
                // The refused frame and everything after it are kept, in order, so nothing is lost
                // while the receiver is full.
                assembling.insert(assembling.end(), bytes, size);
                return false;
            }
            bytes += frameBytes;
            size -= frameBytes;
            continue;
        }
        const auto* held = static_cast<const unsigned char*>(assembling.octets().begin());
        if (!readFrameHeader(held, assembling.size(), header))
        {
            if (size == 0)
            {
                // The header is still incomplete and the read is used up, so the held bytes wait
                // for the next one.
                return true;
            }
            // A header cut between reads grows a byte at a time: it is at most ten bytes,
            // and no byte of the next frame may join this one.
            assembling.insert(assembling.end(), bytes, 1);
            ++bytes;
            --size;
            continue;
        }
        checkFrameSize(sessionId, header, limit);
        const size_t frameBytes = header.frameBytes();
        if (assembling.octets().capacity() < frameBytes)
        {
            assembling.reserve(frameBytes);
        }
        // Takes no more than this frame still lacks: with 60 of 100 bytes held and 50 arriving, 40
        // are added and the other 10 go round the loop as the start of the next frame.
        const size_t piece = std::min(size, frameBytes - assembling.size());
        assembling.insert(assembling.end(), bytes, piece);
        bytes += piece;
        size -= piece;
        if (assembling.size() < frameBytes)
        {
            return true;
        }
        // The buffer holds exactly the frame: it is handed over without a copy.
        if (!onRecvFrame(sessionId, GNET::Marshal::OctetsStream(assembling.octets())))
        {
            // The refused frame is still in the buffer, so the unread rest goes in behind it.
            assembling.insert(assembling.end(), bytes, size);
            return false;
        }
        // The receiver may still hold the old buffer, so the next frame starts in a new one. Being
        // empty, it also sends the loop back to the direct path.
        assembling = GNET::Marshal::OctetsStream();
    }
}

void Manager::onProtocolError(uint32_t type, const GNET::Octets& data)
{
    throw ProtocolException("ProtocolException type=%d size=%d desc='%s'", static_cast<int>(type),
                            static_cast<int>(data.size()), "Protocol Unknown");
}

void Manager::addSession(Session* session, const GNET::Connector& connector,
                         const std::string& peerAddress)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // emplace leaves an existing entry untouched, so a duplicate id throws without displacing
        // the registered session, and onAddSession is not called for it.
        if (!m_sessions.emplace(session->GetSessionId(), session).second)
        {
            throw std::runtime_error("AddSession duplicate sid");
        }
    }
    // Called after the lock is released, because m_lock is not recursive and an override that
    // calls send or close would deadlock.
    onAddSession(session->GetSessionId(), connector, peerAddress);
}

void Manager::removeSession(Session* session)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_sessions.find(session->GetSessionId());
    // The pointer is compared as well as the id, so a session refused as a duplicate cannot remove
    // the one registered under that id.
    if (found != m_sessions.end() && found->second == session)
    {
        m_sessions.erase(found);
    }
}

void Manager::resumeReceiving()
{
    // Sessions are added and ended on the network thread only, which runs this: the ones
    // gathered stay valid after the lock is released.
    std::vector<Session*> sessions;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const auto& entry : m_sessions)
        {
            sessions.push_back(entry.second);
        }
    }
    // Reading on can deliver frames, and their handlers may call methods that take m_lock, so it
    // is not held here.
    for (Session* session : sessions)
    {
        session->ResumeRecv();
    }
}

void Manager::connect(const GNET::SockAddr& address, const GNET::Connector& connector)
{
    // The template lives only for this call, so an abortSession override must not keep the pointer
    // it is given.
    Session templateSession(this);
    if (GNET::ActiveIO::Open(templateSession, address, connector) == nullptr)
    {
        abortSession(address, &templateSession, connector);
    }
}

bool Manager::send(int32_t sessionId, const GNET::Octets& octets)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_sessions.find(sessionId);
    // The lock is held through Queue, so removeSession cannot take the session out of the table
    // between the lookup and its use. False means an unknown id or a block the session did not
    // accept.
    return found != m_sessions.end() && found->second->Queue(octets);
}

void Manager::close(int32_t sessionId, const char* reason)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_sessions.find(sessionId);
    if (found != m_sessions.end())
    {
        found->second->Close(reason != nullptr ? reason : "Protocol::Manager::Close");
    }
}

bool Manager::setISecurity(int32_t sessionId, uint32_t type, const GNET::Octets& key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_sessions.find(sessionId);
    return found != m_sessions.end() && found->second->SetISecurity(type, key);
}

bool Manager::setOSecurity(int32_t sessionId, uint32_t type, const GNET::Octets& key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_sessions.find(sessionId);
    // The output change is queued behind blocks already waiting, which still go out under the old
    // transform; the input change is made directly on the session.
    return found != m_sessions.end() && found->second->QueueOSecurity(type, key);
}

size_t Manager::getQueuedBytes(int32_t sessionId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_sessions.find(sessionId);
    // An unknown id gives 0, the same as a session with nothing queued.
    return found != m_sessions.end() ? found->second->GetQueuedBytes() : 0;
}

size_t Manager::getSessionCount()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_sessions.size();
}

void Manager::setMaxFrameBytes(size_t bytes)
{
    // Frames already being cut keep the limit their call started with; the new one applies from
    // the next call.
    m_maxFrameBytes.store(bytes);
}

size_t Manager::getMaxFrameBytes() const
{
    return m_maxFrameBytes.load();
}

} // namespace aio
