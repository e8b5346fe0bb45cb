#pragma once

#include <cstddef>
#include <cstdint>

// Buffer objects for vertices that are made anew for each draw (quads batched on the CPU):
// one array buffer per GL context, refilled for every draw, and one element buffer of 16-bit
// indices. glStateInvalidate deletes both, so a new context starts with new ones. Main (GL)
// thread only.

namespace engine2d
{

// Binds the stream array buffer and gives it new storage filled with the bytes. The driver
// keeps the old storage for draws still reading it, so the fill never waits on them.
void streamVertexData(const void* data, size_t sizeBytes);

// Binds the shared element buffer, first uploading the indices when it holds fewer than
// count. Every caller passes the same pattern (the quad indices), longer or shorter.
void bindStreamIndices(const uint16_t* indices, size_t count);

// Deletes both buffers in the current context; the next call of either makes new ones.
void deleteStreamBuffers();

} // namespace engine2d
