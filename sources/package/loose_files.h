#pragma once

#include "package/FileData.h"
#include "package/FileHeader.h"
#include "package/PakFileSystem.h"

#include <string>

// Diff entries that are not meant for the pak land as files under a loose-file folder (the
// writable folder, ending in "/"): folder + entry name.

// Writes the payload as folder + name, creating the folders the name needs. The file is
// replaced whole (written beside it, then renamed), so it never holds a partial payload.
// False for an unsafe name (see isSafeLooseName) or when writing fails; both are logged.
bool writeLooseFile(const std::string& folder, const FileHeader& entry, const FileData& payload,
                    pak::PakFileSystem& fileSystem = pak::PakFileSystem::standard());

// Creates each missing folder of the "/"-separated relative path under the base, the last
// component included. Always true: a folder that cannot be made shows when the file is opened.
bool createDirectories(const std::string& base, const std::string& relativePath,
                       pak::PakFileSystem& fileSystem = pak::PakFileSystem::standard());

// Removes folder + name; a missing file is not an error. False (logged) for an unsafe name,
// which removes nothing, and for a file that is still there after the removal failed.
bool removeLooseFile(const std::string& folder, const FileHeader& entry,
                     pak::PakFileSystem& fileSystem = pak::PakFileSystem::standard());

namespace pak
{

// A loose name must stay inside the folder: not empty, not absolute, no ".." component, no
// zero byte and no trailing "/".
bool isSafeLooseName(const std::string& name);

} // namespace pak
