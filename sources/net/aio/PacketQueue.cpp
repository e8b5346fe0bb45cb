/*
 * Passes received frames between threads in arrival order, with one mutex guarding the queue.
 */
#include "net/aio/PacketQueue.h"

namespace aio
{

void PacketQueue::pushStream(int32_t sessionId, const GNET::Marshal::OctetsStream& stream)
{
    // Built before the lock is taken, which keeps the locked section short.
    Packet packet{sessionId, GNET::Marshal::OctetsStream(stream.octets())};
    std::lock_guard<std::mutex> lock(m_lock);
    m_packets.push_back(std::move(packet));
}

bool PacketQueue::popStream(GNET::Marshal::OctetsStream& out, int32_t sessionId)
{
    std::lock_guard<std::mutex> lock(m_lock);
    while (!m_packets.empty())
    {
        Packet& front = m_packets.front();
        if (front.sessionId == sessionId)
        {
            out = GNET::Marshal::OctetsStream(front.stream.octets());
            m_packets.pop_front();
            return true;
        }
        // Any other session's frame is discarded for good: with sessions 3, 3, 4 queued, asking
        // for 4 empties the queue.
        m_packets.pop_front();
    }
    return false;
}

size_t PacketQueue::size()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_packets.size();
}

void PacketQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_packets.clear();
}

} // namespace aio
