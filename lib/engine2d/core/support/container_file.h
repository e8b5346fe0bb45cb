#pragma once

#include "core/file_io/ByteBuffer.h"

#include <cstddef>
#include <cstdint>

namespace engine2d
{

// Header of a packed file: 16 bytes, multi-byte fields big-endian, followed by a zlib stream.
struct ContainerHeader
{
    unsigned char signature[4]; // "CCZ" or "SGZ", then '!' (plain) or 'p' (scrambled)
    uint16_t compressionType;   // 0: zlib
    uint16_t version;           // plain: 0 to 2; scrambled: 0
    uint32_t reserved;
    uint32_t length; // inflated length in bytes
};

constexpr size_t kContainerHeaderBytes = 16;

// Unpacks a packed file held in memory. Returns the header's length of inflated bytes; empty
// on failure (a bad header, a length of 0 or above kMaxInflatedBytes, a body that does not
// inflate to exactly that length).
ByteBuffer inflateContainerData(const unsigned char* data, size_t size);

// inflateContainerData on a buffer the caller may change: a scrambled body is unscrambled
// where it lies.
ByteBuffer inflateContainerInPlace(unsigned char* data, size_t size);

// Reads a packed file with CQHelperFunc::readFileData and unpacks it as inflateContainerData.
// Defined with the platform layer, which reads files.
ByteBuffer inflateContainerFile(const char* path);

} // namespace engine2d
