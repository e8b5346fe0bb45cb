/*
 * Works out and checks the folders a launch needs: the bundle the scripts are read from and the
 * folder the client writes to. The default finders choose a path, and the check and prepare
 * functions then test it on disk. Failures come back as false with a text in the error parameter.
 * prepareWritableFolder belongs before WritableFolderLock::acquire, because the lock file lies
 * inside that folder.
 */
#include "launch/launch_folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace app
{

namespace
{

constexpr const char* kProgramFolder = "game_client/";
constexpr const char* kLockFileName = "instance.lock";

// An empty path becomes "/", the root, so callers rule out an empty folder first where that
// matters, as findDefaultWritableFolder does.
std::string withTrailingSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
    {
        path += '/';
    }
    return path;
}

// Reads errno, so it has to run before another library call can overwrite the failing call's
// value.
std::string systemReason()
{
    return std::strerror(errno);
}

// The user's home: $HOME when it is absolute, else the password database's entry.
std::string findHomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
    {
        return home;
    }
    // getpwuid returns storage that a later call may overwrite; the return below copies the folder
    // into a string.
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
    {
        return entry->pw_dir;
    }
    return "";
}

} // namespace

std::string absoluteFilePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // The normalising is purely textual: "/a/b/../c" becomes "/a/c" without looking at the disk,
    // so the path need not exist. When the current folder cannot be read, the path comes back as
    // given.
    return error ? path : absolute.lexically_normal().string();
}

std::string absoluteFolderPath(const std::string& path)
{
    return withTrailingSlash(absoluteFilePath(path));
}

bool findDefaultBundleFolder(std::initializer_list<const char*> relativeFolders,
                             std::string& folder, std::string& error)
{
    std::error_code failure;
    // The link gives the executable's own path, so the candidates do not depend on the current
    // folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure)
    {
        error = "the program's own location /proc/self/exe cannot be read: " +
                failure.message() + "; name the bundle with --bundle";
        return false;
    }
    folder.clear();
    for (const char* relative : relativeFolders)
    {
        // For a program "/opt/game/bin/client", the relative folder "../share" gives
        // "/opt/game/share/".
        const std::string candidate =
            withTrailingSlash((program.parent_path() / relative).lexically_normal().string());
        // True on the first pass only, since a candidate holds at least its trailing slash.
        if (folder.empty())
        {
            folder = candidate;
        }
        if (::access((candidate + "scripts/main.lua").c_str(), R_OK) == 0)
        {
            folder = candidate;
            break;
        }
    }
    return true;
}

bool checkBundleFolder(const std::string& folder, std::string& error)
{
    struct stat info = {};
    if (::stat(folder.c_str(), &info) != 0)
    {
        error = "the bundle folder " + folder + " cannot be used: " + systemReason();
        return false;
    }
    if (!S_ISDIR(info.st_mode))
    {
        error = "the bundle folder " + folder + " cannot be used: " + std::strerror(ENOTDIR);
        return false;
    }
    const std::string script = withTrailingSlash(folder) + "scripts/main.lua";
    // Opening the script proves it is readable, and the fstat below then examines the very file
    // that was opened.
    const int descriptor = ::open(script.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        error = "the start-up script " + script + " cannot be read: " + systemReason();
        return false;
    }
    // A read-only open succeeds on a directory too, so the file type needs its own test.
    const bool isFile = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    ::close(descriptor);
    if (!isFile)
    {
        error = "the start-up script " + script + " cannot be read: it is not a regular file";
        return false;
    }
    return true;
}

bool findDefaultWritableFolder(std::string& folder, std::string& error)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/')
    {
        folder = withTrailingSlash(dataHome) + kProgramFolder;
        return true;
    }
    const std::string home = findHomeFolder();
    if (home.empty())
    {
        error = "the user has no home folder; name a writable folder with --writable";
        return false;
    }
    folder = withTrailingSlash(home) + ".local/share/" + kProgramFolder;
    return true;
}

bool prepareWritableFolder(const std::string& folder, std::string& error)
{
    const std::string prefix = "the writable folder " + folder + " cannot be used: ";
    struct stat info = {};
    if (::stat(folder.c_str(), &info) != 0)
    {
        // Only a missing folder is worth creating; other reasons, such as a denied parent folder,
        // are reported as they are.
        if (errno != ENOENT)
        {
            error = prefix + systemReason();
            return false;
        }
        std::error_code made;
        // create_directories also returns false, with no error set, when the folder already
        // exists, for instance because another process has just made it. Only false together with
        // an error is a failure.
        if (!std::filesystem::create_directories(folder, made) && made)
        {
            error = prefix + made.message();
            return false;
        }
    }
    else if (!S_ISDIR(info.st_mode))
    {
        error = prefix + std::strerror(ENOTDIR);
        return false;
    }
    // Making a file in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
    {
        error = prefix + systemReason();
        return false;
    }
    return true;
}

bool WritableFolderLock::acquire(const std::string& folder, std::string& error)
{
    switch (m_lock.acquire(folder, kLockFileName, error))
    {
    case engine2d::FolderLock::Result::kAcquired:
        return true;
    case engine2d::FolderLock::Result::kBusy:
        error = "the writable folder " + folder + " is in use by another game_client";
        return false;
    // Leaves error as m_lock.acquire left it, while the busy case replaces it with a text of its
    // own.
    case engine2d::FolderLock::Result::kFailed:
        break;
    }
    return false;
}

} // namespace app
