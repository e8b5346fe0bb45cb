#pragma once

#include <cstddef>

namespace engine2d
{

// The bytes a queue holds against its limit. Not locked: the queue that owns it guards it.
class ByteBudget
{
public:
    explicit ByteBudget(size_t limitBytes) : m_limitBytes(limitBytes)
    {
    }

    // Whether an item of this many bytes may join. An empty queue takes any item, so that
    // one larger than the limit still passes alone instead of never.
    bool hasRoomFor(size_t bytes, bool isQueueEmpty) const
    {
        return isQueueEmpty ||
               (m_usedBytes <= m_limitBytes && bytes <= m_limitBytes - m_usedBytes);
    }

    void add(size_t bytes)
    {
        m_usedBytes += bytes;
    }
    void remove(size_t bytes)
    {
        m_usedBytes -= bytes;
    }
    void clear()
    {
        m_usedBytes = 0;
    }

    size_t getUsedBytes() const
    {
        return m_usedBytes;
    }
    size_t getLimitBytes() const
    {
        return m_limitBytes;
    }
    void setLimitBytes(size_t bytes)
    {
        m_limitBytes = bytes;
    }

private:
    size_t m_usedBytes = 0;
    size_t m_limitBytes;
};

} // namespace engine2d
