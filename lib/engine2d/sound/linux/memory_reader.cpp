/*
 * Serves bytes in memory as if they were a file, with one position shared by reads and seeks. The
 * bytes are not copied, so they must outlive the reader.
 */
#include "sound/linux/memory_reader.h"

#include <algorithm>
#include <cstring>

namespace sound::platform
{

size_t MemoryReader::read(void* destination, size_t count)
{
    // The position never passes the size, so this subtraction cannot wrap; a read at the end gives
    // 0.
    const size_t available = m_size - m_position;
    const size_t taken = std::min(count, available);
    if (taken > 0)
    {
        std::memcpy(destination, m_data + m_position, taken);
        m_position += taken;
    }
    return taken;
}

int64_t MemoryReader::seek(int64_t offset, int whence)
{
    int64_t base = 0;
    if (whence == 1)
    {
        base = tell();
    }
    else if (whence == 2)
    {
        base = size();
    }
    else if (whence != 0)
    {
        return -1;
    }
    // The first test keeps base + offset from overflowing in the later ones. Seeking exactly to
    // size() is allowed.
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0 || base + offset > size())
    {
        return -1;
    }
    m_position = static_cast<size_t>(base + offset);
    return tell();
}

} // namespace sound::platform
