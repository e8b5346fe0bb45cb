#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound::platform
{

// A read cursor over bytes in memory, with the seek rules of a file: the decoders' libraries
// read through it.
class MemoryReader
{
public:
    MemoryReader(const uint8_t* data, size_t size) : m_data(data), m_size(size)
    {
    }

    size_t read(void* destination, size_t count);
    // Seek as lseek does (whence 0 start, 1 current, 2 end); -1 for a position outside the
    // bytes, which leaves the cursor where it was.
    int64_t seek(int64_t offset, int whence);

    int64_t tell() const
    {
        return static_cast<int64_t>(m_position);
    }

    int64_t size() const
    {
        return static_cast<int64_t>(m_size);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

} // namespace sound::platform
