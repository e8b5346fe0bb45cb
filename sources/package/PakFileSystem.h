#pragma once

#include "package/PakFile.h"

#include <memory>
#include <string>

namespace pak
{

// The file operations the pak classes need beyond one open file. The standard instance works
// on the real file system; tests and fuzz targets put their own underneath (an in-memory one,
// one that fails from a chosen step on).
class PakFileSystem
{
public:
    virtual ~PakFileSystem() = default;

    // Opens with a C file mode ("rb", "rb+", "wb", "wb+"); null when that fails.
    virtual std::unique_ptr<PakFile> open(const std::string& path, const char* mode) = 0;
    // Replaces `to` atomically when it exists.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool remove(const std::string& path) = 0;
    // True for an existing file or folder.
    virtual bool exists(const std::string& path) = 0;
    // Creates one folder (permission bits 0777 before the umask).
    virtual bool createDirectory(const std::string& path) = 0;
    // Makes a rename inside the folder durable.
    virtual bool syncDirectory(const std::string& path) = 0;

    // Writes the bytes to a temporary file beside `path`, syncs it and renames it over `path`,
    // so the file holds either its old contents or all of the new ones. False on any failure.
    bool replaceFile(const std::string& path, const void* data, size_t size);

    // The folder part of a path ("." when it has none), for syncDirectory.
    static std::string getParentFolder(const std::string& path);

    // The real file system; lives as long as the process.
    static PakFileSystem& standard();
};

} // namespace pak
