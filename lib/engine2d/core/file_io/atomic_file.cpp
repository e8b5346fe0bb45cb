/*
 * Replaces a file so that a crash leaves either the old contents or the new ones in full. The new
 * bytes go to a temporary file beside the target, which is synced, closed and renamed over it, and
 * then the folder is synced. The steps run through a ReplacingFileSystem, whose standard form here
 * maps them to C and POSIX calls.
 */
#include "core/file_io/atomic_file.h"

#include "core/file_io/StdioFile.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace engine2d
{

namespace
{

class StandardReplacingFileSystem : public ReplacingFileSystem
{
public:
    std::unique_ptr<WritableFile> createFile(const std::string& path) override
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
        {
            return nullptr;
        }
        return std::make_unique<StdioFile<WritableFile>>(file);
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

ReplacingFileSystem& ReplacingFileSystem::standard()
{
    static StandardReplacingFileSystem fileSystem;
    return fileSystem;
}

bool replaceFileAtomically(ReplacingFileSystem& fileSystem, const std::string& path,
                           const std::function<bool(WritableFile&)>& writeContents)
{
    const std::string partPath = path + ".part";
    std::unique_ptr<WritableFile> file = fileSystem.createFile(partPath);
    if (file == nullptr)
    {
        return false;
    }
    // The sync must come before the rename, or a crash could leave the new name on contents that
    // never reached the device.
    const bool isWritten = writeContents(*file) && file->sync();
    // Close comes first in the test so that it runs even after a failed write; the rename is
    // reached only when everything before it succeeded.
    if (!file->close() || !isWritten || !fileSystem.rename(partPath, path))
    {
        fileSystem.remove(partPath);
        return false;
    }
    // False here means that the rename may not survive a crash, though the path already shows the
    // new contents.
    return fileSystem.syncDirectory(getParentFolder(path));
}

bool replaceFileAtomically(const std::string& path, const void* data, size_t size)
{
    return replaceFileAtomically(ReplacingFileSystem::standard(), path,
                                 [data, size](WritableFile& file)
                                 { return file.write(data, size); });
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
std::string getParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace engine2d
