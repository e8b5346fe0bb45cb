#include "net/session/Manager.h"

#include "net/MarshalException.h"
#include "net/io/ActiveIO.h"
#include "net/io/SockAddr.h"
#include "net/session/ManagerSession.h"
#include "net/session/ProtocolException.h"

#include <stdexcept>
#include <vector>

namespace aio
{

Manager::Manager() : m_maxFrameBytes(kDefaultMaxFrameBytes)
{
}

Manager::~Manager() = default;

bool Manager::OnRecvFrame(int32_t sessionId, const GNET::Marshal::OctetsStream& frame)
{
    return true;
}

bool Manager::splitFrames(int32_t sessionId, GNET::Marshal::OctetsStream& received)
{
    const size_t limit = getMaxFrameBytes();
    GNET::Marshal::OctetsStream stream(received.octets());
    const auto* bytes = static_cast<const unsigned char*>(received.octets().begin());
    size_t consumed = 0;
    uint32_t refusedType = 0;
    uint32_t refusedSize = 0;
    bool isRefused = false;
    bool isTaken = true;
    while (consumed < stream.size())
    {
        stream.begin_transaction();
        uint32_t type = 0;
        uint32_t size = 0;
        try
        {
            stream.uncompact_uint32(type);
            stream.uncompact_uint32(size);
        }
        catch (const GNET::Marshal::Exception&)
        {
            break; // the header itself is still incomplete
        }
        if (size > limit)
        {
            isRefused = true;
            refusedType = type;
            refusedSize = size;
            break;
        }
        if (stream.remaining() < size)
        {
            // Room for the whole frame at once, so that its remaining reads append without
            // moving what came before. Only when it is short of room: reserving also makes
            // the bytes private, which would copy them while this stream shares them.
            const size_t needed = stream.position() + size;
            if (consumed == 0 && received.octets().capacity() < needed)
            {
                received.reserve(needed);
            }
            break;
        }
        const size_t end = stream.position() + size;
        stream.rollback();
        GNET::Octets frame;
        stream.unmarshal_raw(frame, end - consumed);
        isTaken = OnRecvFrame(sessionId, GNET::Marshal::OctetsStream(frame));
        if (!isTaken)
        {
            break;
        }
        consumed = end;
    }
    if (consumed != 0)
    {
        received =
            GNET::Marshal::OctetsStream(GNET::Octets(bytes + consumed, received.size() - consumed));
    }
    if (isRefused)
    {
        throw ProtocolException("session %d: frame of type %u announces %u bytes, over the "
                                "limit of %zu",
                                sessionId, refusedType, refusedSize, limit);
    }
    return isTaken;
}

void Manager::OnProtocolError(uint32_t type, const GNET::Octets& data)
{
    throw ProtocolException("ProtocolException type=%d size=%d desc='%s'", static_cast<int>(type),
                            static_cast<int>(data.size()), "Protocol Unknown");
}

void Manager::AddSession(Session* session, const GNET::Connector& connector,
                         const std::string& peerAddress)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_sessions.emplace(session->getSessionId(), session).second)
        {
            throw std::runtime_error("AddSession duplicate sid");
        }
    }
    OnAddSession(session->getSessionId(), connector, peerAddress);
}

void Manager::removeSession(Session* session)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_sessions.find(session->getSessionId());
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
    for (Session* session : sessions)
    {
        session->ResumeRecv();
    }
}

void Manager::connect(const GNET::SockAddr& address, const GNET::Connector& connector)
{
    Session templateSession(this);
    if (GNET::ActiveIO::Open(templateSession, address, connector) == nullptr)
    {
        AbortSession(address, &templateSession, connector);
    }
}

bool Manager::send(int32_t sessionId, const GNET::Octets& octets)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_sessions.find(sessionId);
    return found != m_sessions.end() && found->second->send(octets);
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
    return found != m_sessions.end() && found->second->queueOSecurity(type, key);
}

size_t Manager::getQueuedBytes(int32_t sessionId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_sessions.find(sessionId);
    return found != m_sessions.end() ? found->second->getQueuedBytes() : 0;
}

size_t Manager::getSessionCount()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_sessions.size();
}

void Manager::setMaxFrameBytes(size_t bytes)
{
    m_maxFrameBytes.store(bytes);
}

size_t Manager::getMaxFrameBytes() const
{
    return m_maxFrameBytes.load();
}

} // namespace aio
