#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine2d::extension
{

// Most bytes an update archive may unpack to in all.
constexpr uint64_t kMaxUpdateUnpackedBytes = 1024ull * 1024ull * 1024ull;

// Unpacks a zip update archive held in memory into storagePath (ending in "/"), all or
// nothing: every entry name is checked first (absolute names, ".." components and names
// longer than 511 bytes are refused, and a file must come after the directory entry of its
// folder), then everything is unpacked and checked into a staging folder inside storagePath,
// and only then moved into place. On failure nothing in storagePath changed, the staging folder
// is gone, and error says why. Any thread.
bool unpackUpdateArchive(const unsigned char* bytes, size_t length, const std::string& storagePath,
                         std::string& error);

// The staging folder's name inside the storage path; a run killed midway leaves it behind, and
// the next run clears it.
constexpr const char* kUpdateStagingFolder = ".engine2d-unpack/";

} // namespace engine2d::extension
