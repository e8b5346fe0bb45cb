/*
 * Owns one block of bytes and keeps a simple invariant: the size is 0 exactly when the pointer is
 * null. The constructor, the moves, truncate and clear each restore it, so empty() alone tells
 * whether there is data.
 */
#include "core/file_io/ByteBuffer.h"

#include <cstring>
#include <new>
#include <utility>

namespace engine2d
{

// A failed allocation arrives as null and becomes size 0.
ByteBuffer::ByteBuffer(std::unique_ptr<uint8_t[]> bytes, size_t size)
    : m_bytes(std::move(bytes)), m_size(m_bytes != nullptr ? size : 0)
{
    if (m_size == 0)
    {
        m_bytes.reset();
    }
}

ByteBuffer ByteBuffer::allocate(size_t size)
{
    if (size == 0)
    {
        return ByteBuffer();
    }
    // Default-initialised: the caller overwrites every byte, so zeroing would be wasted work.
    return ByteBuffer(std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]), size);
}

ByteBuffer ByteBuffer::copyOf(const void* bytes, size_t size)
{
    ByteBuffer copy = allocate(bytes != nullptr ? size : 0);
    if (!copy.empty())
    {
        std::memcpy(copy.data(), bytes, size);
    }
    return copy;
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : m_bytes(std::move(other.m_bytes)), m_size(std::exchange(other.m_size, 0))
{
}

// Zeroes the source's size, which a defaulted move would leave beside a null pointer.
ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    m_bytes = std::move(other.m_bytes);
    m_size = std::exchange(other.m_size, 0);
    return *this;
}

void ByteBuffer::truncate(size_t newSize)
{
    if (newSize == 0)
    {
        clear();
    }
    else if (newSize < m_size)
    {
        // Only the size shrinks; the block keeps its full allocation.
        m_size = newSize;
    }
}

void ByteBuffer::clear()
{
    m_bytes.reset();
    m_size = 0;
}

} // namespace engine2d
