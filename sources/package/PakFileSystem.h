#pragma once

#include "package/PakFile.h"

#include <memory>
#include <string>

namespace pak
{

// The file operations the pak classes need beyond one open file (the others come from
// ReplacingFileSystem). The standard instance works on the real file
// system; tests and fuzz targets put their own underneath (an in-memory one, one that fails
// from a chosen step on).
class PakFileSystem : public engine2d::ReplacingFileSystem
{
public:
    // Opens with a C file mode ("rb", "rb+", "wb", "wb+"); null when that fails.
    virtual std::unique_ptr<PakFile> open(const std::string& path, const char* mode) = 0;
    // open with "wb".
    std::unique_ptr<engine2d::WritableFile> createFile(const std::string& path) override;

    // replaceFileAtomically with the bytes, through this file system.
    bool replaceFile(const std::string& path, const void* data, size_t size);

    // The real file system; lives as long as the process.
    static PakFileSystem& standard();
};

} // namespace pak
