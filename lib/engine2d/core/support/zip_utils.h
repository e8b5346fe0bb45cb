#pragma once

#include "core/file_io/ByteBuffer.h"

#include <cstddef>

namespace engine2d
{

// Largest output any inflation here produces. It is far above the biggest real asset (a
// 4096 x 4096 RGBA texture is 64 MiB) and keeps a small crafted stream from taking all memory.
constexpr size_t kMaxInflatedBytes = 128u * 1024u * 1024u;

// Starting output size of inflateBufferDefault.
constexpr unsigned int kDefaultInflateHintBytes = 262144;

// Inflates a zlib or gzip stream (the header is detected) held in memory. The output starts
// at sizeHint bytes and doubles as needed, up to kMaxInflatedBytes. Returns the inflated bytes;
// empty on failure (a corrupt stream, one cut short, output beyond the cap) or empty output.
ByteBuffer inflateBuffer(const unsigned char* in, unsigned int inLength, unsigned int sizeHint);

// inflateBuffer with a starting size of kDefaultInflateHintBytes.
ByteBuffer inflateBufferDefault(const unsigned char* in, unsigned int inLength);

// inflateBuffer with an output cap of maxBytes (at most kMaxInflatedBytes) instead of
// kMaxInflatedBytes.
ByteBuffer inflateBufferWithLimit(const unsigned char* in, unsigned int inLength,
                                  unsigned int sizeHint, size_t maxBytes);

// Reads a whole gzip file from the disk and inflates it (a file without a gzip header is
// read as it is). Returns the content; empty for empty content and on failure (no such file,
// a corrupt or truncated stream, content beyond kMaxInflatedBytes).
ByteBuffer inflateGzipFile(const char* path);

} // namespace engine2d
