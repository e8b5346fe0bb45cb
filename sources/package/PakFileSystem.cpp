#include "package/PakFileSystem.h"

#include <cstdio>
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
        return engine2d::ReplacingFileSystem::standard().rename(from, to);
    }

    bool remove(const std::string& path) override
    {
        return engine2d::ReplacingFileSystem::standard().remove(path);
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
        return engine2d::ReplacingFileSystem::standard().syncDirectory(path);
    }
};

} // namespace

std::unique_ptr<engine2d::WritableFile> PakFileSystem::createFile(const std::string& path)
{
    return open(path, "wb");
}

bool PakFileSystem::replaceFile(const std::string& path, const void* data, size_t size)
{
    return engine2d::replaceFileAtomically(*this, path, [data, size](engine2d::WritableFile& file)
                                           { return file.write(data, size); });
}

PakFileSystem& PakFileSystem::standard()
{
    static StandardFileSystem fileSystem;
    return fileSystem;
}

} // namespace pak
