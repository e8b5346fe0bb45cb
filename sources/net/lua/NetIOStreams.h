#pragma once

#include "net/OctetsStream.h"

#include <cstdint>
#include <map>
#include <set>

namespace netio
{

// The streams the scripts build and read frames in: the send stream, the receive stream
// (the frame last taken from the packet queue) and the temporary and wrapped streams, which
// share one table of ids. Scripts hold them as bare pointers (light userdata); find accepts
// only pointers to live streams, so a stale or foreign pointer is never written through.
// Main thread only.
class NetIOStreams
{
public:
    using Stream = GNET::Marshal::OctetsStream;

    static NetIOStreams& getInstance();

    // The live stream the handle points at, or null.
    Stream* find(const void* handle);

    Stream& getSendStream()
    {
        return m_send;
    }
    Stream& getReceiveStream()
    {
        return m_receive;
    }

    // Takes the oldest frame of the current session into the receive stream; false when
    // none is queued (the receive stream is left as it was).
    bool receiveFrame();

    // A new empty stream under the first free id from the temporary counter, which stays
    // at that id.
    uint32_t beginTemporary(Stream*& stream);
    // A new stream over a copy of the bytes, its id counted from the wrap counter.
    uint32_t beginWrapped(const void* bytes, size_t size, Stream*& stream);
    // Removes the entry when present.
    void end(uint32_t id);

    // Empties every stream and the table and restarts both counters (tests).
    void reset();

private:
    NetIOStreams() = default;

    uint32_t add(uint32_t& counter, Stream*& stream);

    Stream m_send;
    Stream m_receive;
    std::map<uint32_t, Stream> m_table;
    std::set<const void*> m_tableHandles;
    uint32_t m_wrapCounter = 0;
    uint32_t m_temporaryCounter = 0;
};

} // namespace netio
