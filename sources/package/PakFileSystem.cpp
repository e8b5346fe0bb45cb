/*
 * Implements pak file access over C streams and supplies the shared instance for the real file
 * system. Opening a path wraps the stream in an object whose reads, seeks and length queries share
 * one file position, so callers seek before they read or write. Renaming, removal and directory
 * work are forwarded to the core's standard file system.
 */
#include "package/PakFileSystem.h"

#include "core/file_io/StdioFile.h"

#include <cstdio>
#include <unistd.h>

namespace pak
{

namespace
{

// A pak file over a C stream; writing, syncing and closing are the core's.
class StdioPakFile : public engine2d::StdioFile<PakFile>
{
public:
    using StdioFile::StdioFile;

    bool read(void* data, size_t size) override
    {
        FILE* file = stream();
        // A short read, as at the end of the file, answers false though the position and part of
        // the buffer may have changed. Size 0 succeeds without touching data.
        return file != nullptr && (size == 0 || std::fread(data, 1, size, file) == size);
    }

    bool seek(uint64_t offset) override
    {
        // A larger offset would turn negative in the signed cast below.
        if (stream() == nullptr || offset > static_cast<uint64_t>(INT64_MAX))
        {
            return false;
        }
        return fseeko(stream(), static_cast<off_t>(offset), SEEK_SET) == 0;
    }

    bool getLength(uint64_t& length) override
    {
        FILE* file = stream();
        if (file == nullptr)
        {
            return false;
        }
        const off_t position = ftello(file);
        if (position < 0 || fseeko(file, 0, SEEK_END) != 0)
        {
            return false;
        }
        const off_t end = ftello(file);
        // The position is restored before end is checked, so a failed ftello still leaves it where
        // it was. At position 16 of a 100-byte file this goes to 100, returns to 16 and reports
        // 100.
        if (fseeko(file, position, SEEK_SET) != 0 || end < 0)
        {
            return false;
        }
        length = static_cast<uint64_t>(end);
        return true;
    }

    bool flush() override
    {
        return stream() != nullptr && std::fflush(stream()) == 0;
    }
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
        return engine2d::ReplacingFileSystem::standard().exists(path);
    }

    bool createDirectory(const std::string& path) override
    {
        return engine2d::ReplacingFileSystem::standard().createDirectory(path);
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
    // The lambda holds only the pointer, so data must stay valid until this call returns.
    return engine2d::replaceFileAtomically(*this, path, [data, size](engine2d::WritableFile& file)
                                           { return file.write(data, size); });
}

PakFileSystem& PakFileSystem::standard()
{
    // Built on the first call; later calls share it.
    static StandardFileSystem fileSystem;
    return fileSystem;
}

} // namespace pak
