#pragma once

#include "core/file_io/atomic_file.h"

#include <string>
#include <vector>

namespace engine2d::extension
{

// Folder operations built from the steps of a ReplacingFileSystem, so that a test can stop
// them at any step. Paths of folders end in "/". Listing reads the real file system.

// The path without its one trailing "/" ("/" stays itself): the form rename and folder syncs
// take.
std::string withoutTrailingSlash(const std::string& path);

// True when the path names an existing folder.
bool isFolder(const std::string& path);

// Creates the folder unless it is one already.
bool makeFolder(ReplacingFileSystem& fileSystem, const std::string& path);

// Creates the folder and every missing folder above it.
bool makeFolders(ReplacingFileSystem& fileSystem, const std::string& path);

// The names in a folder, sorted, folders with a trailing "/"; false when it cannot be read.
bool listFolder(const std::string& path, std::vector<std::string>& names);

// Removes the folder with everything below it; true when it is gone or was never there.
bool removeTree(ReplacingFileSystem& fileSystem, const std::string& path);

// Syncs the folder and every folder below it, so that the names in them are on the device.
bool syncTree(ReplacingFileSystem& fileSystem, const std::string& path);

// Moves everything below `from` into `to`, folder by folder: missing folders are created, and
// a file of `to` that a moved file replaces is first moved to the same place below `replaced`
// (its folders made as needed), so that the move can be undone. The folders of `to` that
// received something are synced; `from` keeps its (now empty) folders. Run again after a stop,
// it moves what is left.
bool moveTreeInto(ReplacingFileSystem& fileSystem, const std::string& from,
                  const std::string& to, const std::string& replaced, std::string& error);

} // namespace engine2d::extension
