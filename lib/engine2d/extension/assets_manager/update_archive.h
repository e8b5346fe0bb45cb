#pragma once

#include "core/file_io/atomic_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine2d::extension
{

// Most bytes an update archive may unpack to in all.
constexpr uint64_t kMaxUpdateUnpackedBytes = 1024ull * 1024ull * 1024ull;

// The staging folder's name inside the storage path. A run stopped while it fills it leaves it
// behind, and the next run clears it.
constexpr const char* kUpdateStagingFolder = ".engine2d-unpack/";
// The staging folder once complete: renaming it to this name commits the update. A run stopped
// after that leaves it behind, and finishInterruptedUpdate puts its files in place.
constexpr const char* kUpdateCommittedFolder = ".engine2d-unpacked/";
// While the committed files go in place, the old files they replace wait here, so that a
// switch that fails midway can put them back.
constexpr const char* kUpdateReplacedFolder = ".engine2d-replaced/";

// Unpacks a zip update archive held in memory into storagePath (ending in "/"), all or
// nothing, also when the process dies midway. Every entry is checked first (absolute names,
// ".." components, names longer than 511 bytes, the three folder names above, a name used for
// both a file and a folder, and a compression method other than stored and deflated or an
// encryption are refused; a "." component leads nowhere, so "./a.txt" unpacks as "a.txt"; the
// folders a name lies in are made whether the archive has entries for them or not); then
// everything is unpacked, checked and synced into the staging folder, and an entry that would
// replace a folder by a file or the reverse is refused. One rename commits the staging folder, and its
// files are then renamed into place over the old ones. When a step of that switch fails, it is
// undone in the same call, so that storagePath holds its old files; only when the undoing
// fails too is the switch left for finishInterruptedUpdate. On a failure before the commit
// nothing in storagePath changed and the staging folder is gone; error says why on any
// failure. Every change goes through fileSystem. Any thread.
bool unpackUpdateArchive(const unsigned char* bytes, size_t length, const std::string& storagePath,
                         std::string& error,
                         ReplacingFileSystem& fileSystem = ReplacingFileSystem::standard());

// Puts in place the files of an update that a stopped run had committed in storagePath (ending
// in "/") and removes the committed folder. True when nothing was left to do or all of it is
// now in place; false with the reason in error otherwise, and what is left stays for the next
// call. Any thread.
bool finishInterruptedUpdate(const std::string& storagePath, std::string& error,
                             ReplacingFileSystem& fileSystem = ReplacingFileSystem::standard());

} // namespace engine2d::extension
