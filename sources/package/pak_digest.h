#pragma once

#include "package/PakFile.h"

#include <cstdint>
#include <string>

// SHA-256 of downloaded diffs, compared with the digest a version manifest names.
namespace pak
{

// Digests the first `length` bytes of the file as 64 lower-case hex digits; false when a
// read fails. Moves the file position.
bool computeSha256(PakFile& file, uint64_t length, std::string& hexDigest);

// Whether `expectedHex` is 64 hex digits (either case) naming the same digest as `actualHex`.
bool isSameSha256(const std::string& expectedHex, const std::string& actualHex);

} // namespace pak
