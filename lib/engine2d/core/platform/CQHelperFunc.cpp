#include "core/platform/CQHelperFunc.h"

#include "core/platform/SGLog.h"

#include <cstdio>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace engine2d
{

// TODO: read through the file utilities (mounted paks first, then the disk) once they exist;
// until then only the disk is read.
unsigned char* CQHelperFunc::readFileData(const char* path, const char* mode, size_t* size)
{
    if (path == nullptr || *path == '\0')
    {
        return nullptr;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, mode ? mode : "rb"), std::fclose);
    if (!file)
    {
        return nullptr;
    }
    struct stat info = {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
    {
        return nullptr;
    }
    const size_t length = static_cast<size_t>(info.st_size);
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[length]);
    if (!buffer)
    {
        SGLogFormat("readFileData: cannot allocate %zu bytes for %s", length, path);
        return nullptr;
    }
    if (std::fread(buffer.get(), 1, length, file.get()) != length)
    {
        SGLogFormat("readFileData: short read of %s (%zu bytes expected)", path, length);
        return nullptr;
    }
    if (size != nullptr)
    {
        *size = length;
    }
    return buffer.release();
}

} // namespace engine2d
