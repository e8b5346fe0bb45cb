#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine2d
{

// The bytes of a whole file (or a member, entry or decoded form of one), owned by the buffer
// and freed with it. Reads allocate it at the final size and fill it in place, and decoders
// rewrite it in place and shrink it, so the bytes are never copied between buffers. Empty
// means nothing was read.
class ByteBuffer
{
public:
    ByteBuffer() = default;
    // Takes over `size` bytes made with new[].
    ByteBuffer(std::unique_ptr<uint8_t[]> bytes, size_t size);

    // `size` uninitialised bytes to be filled; empty when size is 0 or memory runs out.
    static ByteBuffer allocate(size_t size);
    // A copy of `size` bytes, for bytes the caller keeps; empty as allocate is.
    static ByteBuffer copyOf(const void* bytes, size_t size);

    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    uint8_t* data()
    {
        return m_bytes.get();
    }
    const uint8_t* data() const
    {
        return m_bytes.get();
    }
    // The bytes as text, for parsers that take characters.
    const char* chars() const
    {
        return reinterpret_cast<const char*>(m_bytes.get());
    }
    size_t size() const
    {
        return m_size;
    }
    bool empty() const
    {
        return m_size == 0;
    }

    // Keeps the first `newSize` bytes (a larger size is ignored); 0 frees the buffer.
    void truncate(size_t newSize);
    void clear();

private:
    std::unique_ptr<uint8_t[]> m_bytes;
    size_t m_size = 0;
};

} // namespace engine2d
