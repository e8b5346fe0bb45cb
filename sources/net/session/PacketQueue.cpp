/*
 * Passes frames between threads under one mutex, with a byte budget deciding what fits. A refused
 * push leaves its size behind; popStream and clear free bytes, check whether that size now fits,
 * and run the room callback only after releasing the lock.
 */
#include "net/session/PacketQueue.h"

#include <utility>

namespace aio
{

bool PacketQueue::pushStream(int32_t sessionId, const GNET::Marshal::OctetsStream& stream)
{
    Packet packet{sessionId, GNET::Marshal::OctetsStream(stream.octets())};
    std::lock_guard<std::mutex> lock(m_lock);
    const size_t bytes = stream.size();
    if (!m_budget.hasRoomFor(bytes, m_packets.empty()))
    {
        // Only the latest refusal is remembered: another one overwrites the size, and a single
        // callback answers both.
        m_isPusherWaiting = true;
        m_waitingBytes = bytes;
        return false;
    }
    m_budget.add(bytes);
    m_packets.push_back(std::move(packet));
    return true;
}

bool PacketQueue::popStream(GNET::Marshal::OctetsStream& out, int32_t sessionId)
{
    bool isFound = false;
    bool hasRoom = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        while (!m_packets.empty() && !isFound)
        {
            Packet& front = m_packets.front();
            isFound = front.sessionId == sessionId;
            if (isFound)
            {
                out = GNET::Marshal::OctetsStream(front.stream.octets());
            }
            // Skipped frames of other sessions give their bytes back as well.
            m_budget.remove(front.stream.size());
            m_packets.pop_front();
        }
        hasRoom = takeRoomForWaiting();
    }
    notifyRoom(hasRoom);
    return isFound;
}

size_t PacketQueue::size()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_packets.size();
}

void PacketQueue::clear()
{
    bool hasRoom = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_packets.clear();
        m_budget.clear();
        hasRoom = takeRoomForWaiting();
    }
    notifyRoom(hasRoom);
}

size_t PacketQueue::getQueuedBytes()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_budget.getUsedBytes();
}

void PacketQueue::setMaxQueuedBytes(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_budget.setLimitBytes(bytes);
}

size_t PacketQueue::getMaxQueuedBytes()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_budget.getLimitBytes();
}

void PacketQueue::setRoomCallback(std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_roomCallback = std::move(callback);
}

bool PacketQueue::takeRoomForWaiting()
{
    if (!m_isPusherWaiting || !m_budget.hasRoomFor(m_waitingBytes, m_packets.empty()))
    {
        return false;
    }
    // Clearing the flag limits the callback to one run per wait. With a limit of 100 and 90 bytes
    // queued, a refused frame of 20 waits until, say, a frame of 30 is popped.
    m_isPusherWaiting = false;
    return true;
}

void PacketQueue::notifyRoom(bool hasRoom)
{
    if (!hasRoom)
    {
        return;
    }
    // Running a copy outside the lock lets the callback use the queue without deadlock, and
    // setRoomCallback may replace the original meanwhile.
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        callback = m_roomCallback;
    }
    if (callback)
    {
        callback();
    }
}

} // namespace aio
