/*
 * Serves the pak code's file operations from byte vectors kept in a map by path. Opening a file
 * hands out a handle that shares the map's vector but has its own position, so a write through one
 * handle shows at once in the others and in getFile. Truncating or setting a file swaps in a new
 * vector, and handles opened earlier go on with the old one.
 */
#include "MemoryFileSystem.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr uint64_t kMaxFileBytes = 64 * 1024 * 1024;

class MemoryFile : public pak::PakFile
{
public:
    explicit MemoryFile(std::shared_ptr<MemoryFileSystem::Bytes> bytes) : m_bytes(std::move(bytes))
    {
    }

    bool read(void* data, size_t size) override
    {
        // The first test keeps the unsigned subtraction from wrapping after a seek past the end.
        // With 10 bytes and position 8, a read of 3 fails because only 2 remain, and the position
        // stays 8.
        if (m_position > m_bytes->size() || size > m_bytes->size() - m_position)
        {
            return false;
        }
        std::copy_n(m_bytes->data() + m_position, size, static_cast<uint8_t*>(data));
        m_position += size;
        return true;
    }

    bool write(const void* data, size_t size) override
    {
        if (m_position + size > m_bytes->size())
        {
            // Growing fills a gap left by a seek with zeros: 10 bytes, position 12 and a write of
            // 4 give 16 bytes, with bytes 10 and 11 zero.
            m_bytes->resize(m_position + size);
        }
        std::copy_n(static_cast<const uint8_t*>(data), size, m_bytes->data() + m_position);
        m_position += size;
        return true;
    }

    bool seek(uint64_t offset) override
    {
        // Far seeks only happen for corrupt offsets; refuse them instead of growing the file.
        if (offset > kMaxFileBytes)
        {
            return false;
        }
        m_position = static_cast<size_t>(offset);
        return true;
    }

    bool getLength(uint64_t& length) override
    {
        length = m_bytes->size();
        return true;
    }

    bool flush() override
    {
        return true;
    }

    bool sync() override
    {
        return true;
    }

    bool close() override
    {
        return true;
    }

private:
    std::shared_ptr<MemoryFileSystem::Bytes> m_bytes;
    size_t m_position = 0;
};

} // namespace

std::unique_ptr<pak::PakFile> MemoryFileSystem::open(const std::string& path, const char* mode)
{
    if (std::strchr(mode, 'w') != nullptr)
    {
        m_files[path] = std::make_shared<Bytes>();
    }
    const auto found = m_files.find(path);
    if (found == m_files.end())
    {
        return nullptr;
    }
    return std::make_unique<MemoryFile>(found->second);
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to)
{
    const auto found = m_files.find(from);
    if (found == m_files.end())
    {
        return false;
    }
    // This copy keeps the vector alive through the erase. A file already stored under the new name
    // is replaced.
    std::shared_ptr<Bytes> bytes = found->second;
    m_files.erase(found);
    m_files[to] = std::move(bytes);
    return true;
}

bool MemoryFileSystem::remove(const std::string& path)
{
    return m_files.erase(path) != 0;
}

bool MemoryFileSystem::exists(const std::string& path)
{
    return m_files.count(path) != 0 || m_folders.count(path) != 0;
}

bool MemoryFileSystem::createDirectory(const std::string& path)
{
    // False when the folder is already there; parent folders are not checked.
    return m_folders.insert(path).second;
}

bool MemoryFileSystem::syncDirectory(const std::string& path)
{
    return true;
}

void MemoryFileSystem::setFile(const std::string& path, const Bytes& bytes)
{
    m_files[path] = std::make_shared<Bytes>(bytes);
}

const MemoryFileSystem::Bytes* MemoryFileSystem::getFile(const std::string& path) const
{
    const auto found = m_files.find(path);
    return found == m_files.end() ? nullptr : found->second.get();
}
