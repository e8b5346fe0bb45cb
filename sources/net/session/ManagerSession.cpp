#include "net/session/ManagerSession.h"

#include "net/io/SockAddr.h"

#include "core/log/SGLog.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace aio
{

namespace
{

// Every session takes the next id, the template of a connection attempt included.
int32_t nextSessionId()
{
    static std::atomic<int32_t> counter{0};
    return counter.fetch_add(1);
}

} // namespace

Manager::Session::Session(Manager* manager)
    : m_sessionId(nextSessionId()), m_queuedBytes(0), m_manager(manager)
{
}

Manager::Session::Session(const Session& other)
    : GNET::NetSession(other), m_sessionId(nextSessionId()), m_queuedBytes(0),
      m_manager(other.m_manager)
{
}

std::unique_ptr<GNET::NetSession> Manager::Session::Clone() const
{
    return std::unique_ptr<GNET::NetSession>(new Session(*this));
}

bool Manager::Session::SendQueueEmpty()
{
    return m_sendQueue.empty();
}

void Manager::Session::OnRecv(const void* bytes, size_t size)
{
    if (m_isHoldingFrames)
    {
        // The rest of a read whose frame was not taken waits behind that frame.
        m_receiveStream.insert(m_receiveStream.end(), bytes, size);
        return;
    }
    if (!m_manager->receiveFrames(m_sessionId, m_receiveStream, bytes, size))
    {
        // What was read stays in the receive stream; the socket keeps the rest, and TCP
        // slows the peer down until the frames are taken.
        m_isHoldingFrames = true;
        ForbidRecv();
    }
}

void Manager::Session::ResumeRecv()
{
    if (!m_isHoldingFrames)
    {
        return;
    }
    try
    {
        if (!m_manager->splitFrames(m_sessionId, m_receiveStream))
        {
            return;
        }
    }
    catch (const std::exception& e)
    {
        engine2d::SGLogError("session %d: bad input, closing: %s", m_sessionId, e.what());
        Fail("protocol error");
        return;
    }
    m_isHoldingFrames = false;
    PermitRecv();
}

void Manager::Session::OnSend()
{
    while (!m_sendQueue.empty())
    {
        Pending& front = m_sendQueue.front();
        if (front.security)
        {
            // What was staged before the change goes out under the old transform.
            Output();
            ReplaceOSecurity(std::move(front.security));
            m_sendQueue.pop_front();
            continue;
        }
        const GNET::Octets& bytes = front.bytes;
        if (front.offset == 0 && bytes.size() <= kBufferBytes)
        {
            // A block that fits the buffer goes out whole, once there is room for all of it.
            if (!Send(bytes))
            {
                return;
            }
            m_queuedBytes -= bytes.size();
            m_sendQueue.pop_front();
            continue;
        }
        // A larger block could never fit: it goes out in pieces as room appears. The
        // transforms work bytewise, so the wire carries the same bytes.
        const size_t piece = std::min(bytes.size() - front.offset, GetOutputRoom());
        if (piece == 0)
        {
            return;
        }
        Send(GNET::Octets(static_cast<const char*>(bytes.begin()) + front.offset, piece));
        front.offset += piece;
        m_queuedBytes -= piece;
        if (front.offset == bytes.size())
        {
            m_sendQueue.pop_front();
        }
    }
}

void Manager::Session::OnOpen(const GNET::SockAddr& local, const GNET::SockAddr& peer,
                              const GNET::Connector& connector)
{
    m_manager->addSession(this, connector, peer.GetText());
}

void Manager::Session::OnOpen(const GNET::Connector& connector)
{
    m_manager->addSession(this, connector, std::string());
}

void Manager::Session::OnClose()
{
    m_manager->removeSession(this);
    m_manager->onDelSession(this);
}

void Manager::Session::OnAbort(const GNET::SockAddr& target, const GNET::Connector& connector)
{
    m_manager->abortSession(target, this, connector);
}

void Manager::Session::DropSendQueue()
{
    m_sendQueue.clear();
    m_queuedBytes = 0;
}

bool Manager::Session::Queue(const GNET::Octets& block)
{
    if (block.size() == 0)
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_queuedBytes += block.size();
    m_sendQueue.push_back(Pending{block, 0, nullptr});
    PermitSend();
    return true;
}

bool Manager::Session::QueueOSecurity(uint32_t type, const GNET::Octets& key)
{
    GNET::Security::Pointer security = CreateSecurity(type, key);
    if (!security)
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_sendQueue.empty())
    {
        ReplaceOSecurity(std::move(security));
        return true;
    }
    m_sendQueue.push_back(Pending{GNET::Octets(), 0, std::move(security)});
    return true;
}

size_t Manager::Session::GetQueuedBytes()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_queuedBytes;
}

} // namespace aio
