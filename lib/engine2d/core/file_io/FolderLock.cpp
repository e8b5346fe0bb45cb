/*
 * Guards a folder with a non-blocking flock on a file inside it. The open descriptor is the lock:
 * acquire keeps it on success, and release closes it, which lets the next holder in.
 */
#include "core/file_io/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine2d
{

FolderLock::~FolderLock()
{
    release();
}

FolderLock::Result FolderLock::acquire(const std::string& folder, const char* fileName,
                                       std::string& error)
{
    release();
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
    {
        path += '/';
    }
    path += fileName;
    // Close-on-exec keeps a program started from here from inheriting the descriptor and holding
    // the lock on.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
    {
        error = "the lock file " + path + " cannot be opened: " + std::strerror(errno);
        return Result::kFailed;
    }
    // Each open is its own lock owner, so a second holder in this process is refused too.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        // Saved before close, which may change errno.
        const int reason = errno;
        ::close(descriptor);
        if (reason == EWOULDBLOCK)
        {
            return Result::kBusy;
        }
        error = "the lock file " + path + " cannot be locked: " + std::strerror(reason);
        return Result::kFailed;
    }
    m_descriptor = descriptor;
    return Result::kAcquired;
}

void FolderLock::release()
{
    if (m_descriptor >= 0)
    {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

bool FolderLock::isHeld() const
{
    return m_descriptor >= 0;
}

} // namespace engine2d
