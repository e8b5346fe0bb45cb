/*
 * Asks the disk again after a read that gave nothing: stat first, then an open only for a regular,
 * non-empty file, so the cause describes the file as it is now.
 */
#include "core/file_utils/file_read_failure.h"

#include "core/log/SGLog.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace engine2d
{

std::string SGDescribeUnreadFile(const std::string& path)
{
    struct stat info = {};
    // stat follows symbolic links, so a link whose target is gone fails here.
    if (::stat(path.c_str(), &info) != 0)
    {
        return SGDescribeFileError(errno);
    }
    if (!S_ISREG(info.st_mode))
    {
        return "not a regular file";
    }
    if (info.st_size == 0)
    {
        return "empty file";
    }
    // Present and not empty: opening it once more gives the system's reason.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        // errno is read straight after fopen, before another call can overwrite it.
        return SGDescribeFileError(errno);
    }
    std::fclose(file);
    return std::string();
}

void SGLogUnreadFile(const char* reader, const std::string& path)
{
    const std::string cause = SGDescribeUnreadFile(path);
    SGLogLoadFailure(reader, path, cause.empty() ? "cannot be read" : cause);
}

} // namespace engine2d
