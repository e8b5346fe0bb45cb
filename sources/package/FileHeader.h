#pragma once

#include "package/PakFile.h"

#include <cstdint>
#include <string>
#include <vector>

// One index entry: a file of the pak, or a free block (in a diff: a deletion). Sizes and
// offsets are signed 32-bit as stored; files beyond 2 GiB are not supported.
struct FileHeader
{
    bool isFree = false;
    bool isCompressed = false;
    bool isInPackage = false;
    int32_t storedSize = 0;
    int32_t originalSize = 0;
    int32_t allocatedSize = 0;
    int32_t offset = 0;
    std::string name;
};

// Orderings for the standard sorts.
struct allocAscent
{
    bool operator()(const FileHeader& a, const FileHeader& b) const
    {
        return a.allocatedSize < b.allocatedSize;
    }
};

struct offsetAscent
{
    bool operator()(const FileHeader& a, const FileHeader& b) const
    {
        return a.offset < b.offset;
    }
};

// Smaller stored size first: the merge stores small payloads first.
struct sizeAscent
{
    bool operator()(const FileHeader& a, const FileHeader& b) const
    {
        return a.storedSize < b.storedSize;
    }
};

// Reads one index entry at the file's position. False on a short read, and (logged) on a name
// longer than 256 bytes or a flag bit other than free, compressed and in package.
bool readFileHeader(pak::PakFile& file, FileHeader& header);

// Writes one index entry at the file's position; false when a write fails or the name is
// longer than 256 bytes.
bool writeFileHeader(pak::PakFile& file, const FileHeader& header);

namespace pak
{

// Appends the on-disk form of an entry; false, with nothing appended, when the name is longer
// than 256 bytes.
bool encodeFileHeader(const FileHeader& header, std::vector<uint8_t>& out);

// Whether the entry's payload, offset to offset + stored size, lies inside `fileLength`.
bool isPayloadInside(const FileHeader& header, uint64_t fileLength);

} // namespace pak
