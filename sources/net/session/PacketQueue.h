#pragma once

#include "net/OctetsStream.h"

#include "core/support/ByteBudget.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace aio
{

// Received frames on their way from the network thread to the main thread, each tagged with
// the session it came from so that frames of an older session never pass for the current
// one's. The queue holds at most a set number of frame bytes: a frame that does not fit is
// refused, and its session stops reading until the main thread has taken enough frames, so
// that a peer sending faster than the scripts read waits in TCP instead of in memory.
class PacketQueue
{
public:
    // The frame bytes held by default: room for the largest frame the sessions accept.
    static constexpr size_t kDefaultMaxQueuedBytes = size_t(16) << 20;

    // Network thread: appends a copy of the stream (its bytes shared, read position 0) and
    // returns true; false, with nothing queued, when it would take the queue past its limit.
    // An empty queue takes any frame, so a frame larger than the limit still passes alone.
    // After a refusal the room callback runs once the frame would fit.
    bool pushStream(int32_t sessionId, const GNET::Marshal::OctetsStream& stream);
    // Takes the oldest frame of the session into out (bytes and read position 0), dropping
    // older frames of any other session on the way. False when none is left.
    bool popStream(GNET::Marshal::OctetsStream& out, int32_t sessionId);
    size_t size();
    void clear();

    // Bytes of the frames queued now.
    size_t getQueuedBytes();
    // The limit applies to the frames pushed after the call.
    void setMaxQueuedBytes(size_t bytes);
    size_t getMaxQueuedBytes();
    // Called (on the thread that made the room, outside the queue's lock) when a refused
    // frame would now fit.
    void setRoomCallback(std::function<void()> callback);

private:
    struct Packet
    {
        int32_t sessionId;
        GNET::Marshal::OctetsStream stream;
    };

    // Lock held: true once, when a refused frame would now fit.
    bool takeRoomForWaiting();
    void notifyRoom(bool hasRoom);

    std::mutex m_lock;
    std::deque<Packet> m_packets;
    engine2d::ByteBudget m_budget{kDefaultMaxQueuedBytes};
    // The size of the last refused frame while it waits for room.
    bool m_isPusherWaiting = false;
    size_t m_waitingBytes = 0;
    std::function<void()> m_roomCallback;
};

} // namespace aio
