#pragma once

#include <string>

namespace engine2d
{

// An exclusive lock on a folder between processes and between holders in one process: flock on
// a lock file in the folder, held from acquire until release or destruction. The lock file
// stays in the folder (removing it would let a later holder lock a different file); the system
// drops the lock when the process ends, however it ends.
class FolderLock
{
public:
    enum class Result
    {
        kAcquired,
        kBusy,   // another holder has it
        kFailed, // the lock file cannot be opened or locked
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Locks the folder through the file of that name in it, without waiting; a lock held
    // before is released first. On kFailed, error names the lock file and the system's reason.
    Result acquire(const std::string& folder, const char* fileName, std::string& error);
    void release();
    bool isHeld() const;

private:
    int m_descriptor = -1;
};

} // namespace engine2d
