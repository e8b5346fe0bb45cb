#pragma once

#include <cstddef>
#include <cstdint>

namespace engine2d
{

// Storage for the engine's plain arrays, whose counts are 32-bit. Their operations have no way
// to report a failure, so running out of memory, or a capacity past the 32-bit range, logs
// and ends the process with exit status -1, the same way a hash table that cannot be
// allocated does.
void* checkedCalloc(size_t count, size_t elementSize, const char* what);
void* checkedResize(void* memory, uint64_t capacity, size_t elementSize, const char* what);

} // namespace engine2d
