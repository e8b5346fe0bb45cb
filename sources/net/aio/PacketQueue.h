#pragma once

#include "net/OctetsStream.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace aio
{

// Received frames on their way from the network thread to the main thread, each tagged with
// the session it came from so that frames of an older session never pass for the current
// one's.
class PacketQueue
{
public:
    // Network thread: appends a copy of the stream (its bytes shared, read position 0).
    void pushStream(int32_t sessionId, const GNET::Marshal::OctetsStream& stream);
    // Takes the oldest frame of the session into out (bytes and read position 0), dropping
    // older frames of any other session on the way. False when none is left.
    bool popStream(GNET::Marshal::OctetsStream& out, int32_t sessionId);
    size_t size();
    void clear();

private:
    struct Packet
    {
        int32_t sessionId;
        GNET::Marshal::OctetsStream stream;
    };

    std::mutex m_lock;
    std::deque<Packet> m_packets;
};

} // namespace aio
