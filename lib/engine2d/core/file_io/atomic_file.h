#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine2d
{

// An open file being written: exact writes, a sync to the storage device and one close.
class WritableFile
{
public:
    virtual ~WritableFile() = default;

    // True only when all `size` bytes were written.
    virtual bool write(const void* data, size_t size) = 0;
    // Flushes and waits until the contents are on the storage device.
    virtual bool sync() = 0;
    // Closes once; later calls answer true.
    virtual bool close() = 0;
};

// The file-system steps of crash-safe changes: atomic replacement of one file, and folders
// staged beside their destination and switched by renames. The standard instance works on the
// real file system; the pak code and the asset updater take any instance, which tests make fail
// at any step.
class ReplacingFileSystem
{
public:
    virtual ~ReplacingFileSystem() = default;

    // Creates or truncates the file for writing; null when that fails.
    virtual std::unique_ptr<WritableFile> createFile(const std::string& path) = 0;
    // Replaces `to` atomically when it exists.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Removes a file or an empty folder.
    virtual bool remove(const std::string& path) = 0;
    // True for an existing file or folder.
    virtual bool exists(const std::string& path) = 0;
    // Creates one folder (permission bits 0777 before the umask).
    virtual bool createDirectory(const std::string& path) = 0;
    // Makes a rename inside the folder durable.
    virtual bool syncDirectory(const std::string& path) = 0;

    // The real file system; lives as long as the process.
    static ReplacingFileSystem& standard();
};

// Writes the new contents through `writeContents` into "<path>.part" beside the file, syncs
// and closes it, renames it over `path` and syncs the folder, so `path` holds either its old
// contents or all of the new ones. False on any failure; a failure before the rename removes
// the temporary file and leaves `path` as it was.
bool replaceFileAtomically(ReplacingFileSystem& fileSystem, const std::string& path,
                           const std::function<bool(WritableFile&)>& writeContents);

// The bytes as the whole new contents of `path`, on the real file system.
bool replaceFileAtomically(const std::string& path, const void* data, size_t size);

// The folder part of a path: "." when it has none, "/" for a file in the root.
std::string getParentFolder(const std::string& path);

} // namespace engine2d
