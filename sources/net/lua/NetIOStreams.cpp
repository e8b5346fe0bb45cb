/*
 * Owns the script streams and decides which raw handles are live. Two streams are fixed members;
 * the others sit in a table whose entry addresses are mirrored in a handle set, so both must
 * change together.
 */
#include "net/lua/NetIOStreams.h"

#include "net/session/NetworkClient.h"

namespace netio
{

NetIOStreams& NetIOStreams::getInstance()
{
    static NetIOStreams streams;
    return streams;
}

NetIOStreams::Stream* NetIOStreams::find(const void* handle)
{
    if (handle == &m_send)
    {
        return &m_send;
    }
    if (handle == &m_receive)
    {
        return &m_receive;
    }
    // The handle is compared by address and not dereferenced. Map entries do not move, so a
    // recorded address holds until its entry is erased.
    if (m_tableHandles.count(handle) != 0)
    {
        return const_cast<Stream*>(static_cast<const Stream*>(handle));
    }
    return nullptr;
}

bool NetIOStreams::receiveFrame()
{
    return aio::NetworkClient::getInstance().getManager().popFrame(m_receive);
}

uint32_t NetIOStreams::add(uint32_t& counter, Stream*& stream)
{
    // Ids wrap around; the table cannot hold every 32-bit id, so a free one is found.
    while (m_table.count(counter) != 0)
    {
        // With ids 0 and 1 taken, a counter at 0 stops at 2. It stays there, so ending 2 lets the
        // next call reuse it.
        ++counter;
    }
    stream = &m_table[counter];
    m_tableHandles.insert(stream);
    return counter;
}

uint32_t NetIOStreams::beginTemporary(Stream*& stream)
{
    return add(m_temporaryCounter, stream);
}

uint32_t NetIOStreams::beginWrapped(const void* bytes, size_t size, Stream*& stream)
{
    const GNET::Octets copy(bytes, size);
    const uint32_t id = add(m_wrapCounter, stream);
    *stream = Stream(copy);
    return id;
}

void NetIOStreams::end(uint32_t id)
{
    const auto found = m_table.find(id);
    if (found != m_table.end())
    {
        // Goes first, while the entry that supplies the address still exists.
        m_tableHandles.erase(&found->second);
        m_table.erase(found);
    }
}

void NetIOStreams::reset()
{
    m_send.clear();
    m_receive.clear();
    m_table.clear();
    m_tableHandles.clear();
    m_wrapCounter = 0;
    m_temporaryCounter = 0;
}

} // namespace netio
