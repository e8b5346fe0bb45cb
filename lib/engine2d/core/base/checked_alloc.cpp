/*
 * Wraps calloc and realloc so that a call either returns usable storage or ends the process, which
 * lets the array code use the result without a null check.
 */
#include "core/base/checked_alloc.h"

#include "core/log/SGLog.h"

#include <cstdlib>

namespace engine2d
{

namespace
{
[[noreturn]] void failAllocation(uint64_t count, size_t elementSize, const char* what)
{
    SGLogError("%s: cannot allocate %llu elements of %zu bytes", what,
                static_cast<unsigned long long>(count), elementSize);
    std::exit(-1);
}
} // namespace

void* checkedCalloc(size_t count, size_t elementSize, const char* what)
{
    void* memory = std::calloc(count, elementSize);
    if (memory == nullptr)
    {
        failAllocation(count, elementSize, what);
    }
    return memory;
}

void* checkedResize(void* memory, uint64_t capacity, size_t elementSize, const char* what)
{
    // Callers double in 64 bits, so 2147483648 doubled arrives as 4294967296 and is refused here,
    // before they narrow it to unsigned int.
    if (capacity > UINT32_MAX)
    {
        failAllocation(capacity, elementSize, what);
    }
    void* resized = std::realloc(memory, static_cast<size_t>(capacity) * elementSize);
    if (resized == nullptr)
    {
        failAllocation(capacity, elementSize, what);
    }
    return resized;
}

} // namespace engine2d
