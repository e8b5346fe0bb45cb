#include "package/PakFileSystem.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace pak
{

namespace
{

// A C stream; fileno gives the descriptor for fsync.
class StdioPakFile : public PakFile
{
public:
    explicit StdioPakFile(FILE* file) : m_file(file)
    {
    }

    ~StdioPakFile() override
    {
        close();
    }

    bool read(void* data, size_t size) override
    {
        return m_file != nullptr && (size == 0 || std::fread(data, 1, size, m_file) == size);
    }

    bool write(const void* data, size_t size) override
    {
        return m_file != nullptr && (size == 0 || std::fwrite(data, 1, size, m_file) == size);
    }

    bool seek(uint64_t offset) override
    {
        if (m_file == nullptr || offset > static_cast<uint64_t>(INT64_MAX))
        {
            return false;
        }
        return fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) == 0;
    }

    bool getLength(uint64_t& length) override
    {
        if (m_file == nullptr)
        {
            return false;
        }
        const off_t position = ftello(m_file);
        if (position < 0 || fseeko(m_file, 0, SEEK_END) != 0)
        {
            return false;
        }
        const off_t end = ftello(m_file);
        if (fseeko(m_file, position, SEEK_SET) != 0 || end < 0)
        {
            return false;
        }
        length = static_cast<uint64_t>(end);
        return true;
    }

    bool flush() override
    {
        return m_file != nullptr && std::fflush(m_file) == 0;
    }

    bool sync() override
    {
        return flush() && fsync(fileno(m_file)) == 0;
    }

    bool close() override
    {
        if (m_file == nullptr)
        {
            return true;
        }
        // fclose releases the stream even when it fails, so the handle is gone either way.
        const bool isClosed = std::fclose(m_file) == 0;
        m_file = nullptr;
        return isClosed;
    }

private:
    FILE* m_file;
};

class StandardFileSystem : public PakFileSystem
{
public:
    std::unique_ptr<PakFile> open(const std::string& path, const char* mode) override
    {
        FILE* file = std::fopen(path.c_str(), mode);
        if (file == nullptr)
        {
            return nullptr;
        }
        return std::make_unique<StdioPakFile>(file);
    }

    bool rename(const std::string& from, const std::string& to) override
    {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    bool remove(const std::string& path) override
    {
        return std::remove(path.c_str()) == 0;
    }

    bool exists(const std::string& path) override
    {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0;
    }

    bool createDirectory(const std::string& path) override
    {
        return ::mkdir(path.c_str(), 0777) == 0;
    }

    bool syncDirectory(const std::string& path) override
    {
        const int folder = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY);
        if (folder < 0)
        {
            return false;
        }
        const bool isSynced = fsync(folder) == 0;
        ::close(folder);
        return isSynced;
    }
};

} // namespace

bool PakFileSystem::replaceFile(const std::string& path, const void* data, size_t size)
{
    const std::string partPath = path + ".part";
    std::unique_ptr<PakFile> file = open(partPath, "wb");
    if (file == nullptr)
    {
        return false;
    }
    const bool isWritten = file->write(data, size) && file->sync();
    if (!file->close() || !isWritten || !rename(partPath, path))
    {
        remove(partPath);
        return false;
    }
    return syncDirectory(getParentFolder(path));
}

std::string PakFileSystem::getParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

PakFileSystem& PakFileSystem::standard()
{
    static StandardFileSystem fileSystem;
    return fileSystem;
}

} // namespace pak
