/*
 * Keeps bare pointers in an array that grows by doubling, with no ownership of what they point to.
 * Appending writes first and grows afterwards, so it relies on the free slot left by earlier
 * calls, while inserting grows before it shifts. Removal shifts pointers down and lowers the count
 * without giving storage back.
 */
#include "core/base/value_array.h"

#include "core/base/checked_alloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine2d
{

namespace
{
constexpr const char* kWhat = "sgValueArray";

void doubleCapacity(sgValueArray* array)
{
    const uint64_t capacity = uint64_t{array->capacity} * 2;
    array->values =
        static_cast<void**>(checkedResize(array->values, capacity, sizeof(void*), kWhat));
    array->capacity = static_cast<unsigned int>(capacity);
}
} // namespace

sgValueArray* sgValueArrayNew(unsigned int capacity)
{
    if (capacity == 0)
    {
        capacity = 1;
    }
    auto* array = static_cast<sgValueArray*>(checkedCalloc(1, sizeof(sgValueArray), kWhat));
    array->count = 0;
    array->capacity = capacity;
    // A null pointer makes realloc allocate a new block.
    array->values = static_cast<void**>(checkedResize(nullptr, capacity, sizeof(void*), kWhat));
    return array;
}

void sgValueArrayFree(sgValueArray* array)
{
    if (array == nullptr)
    {
        return;
    }
    array->count = 0;
    std::free(array->values);
    std::free(array);
}

void sgValueArrayRemoveAllValues(sgValueArray* array)
{
    array->count = 0;
}

bool sgValueArrayContainsValue(const sgValueArray* array, const void* value)
{
    for (unsigned int i = 0; i < array->count; ++i)
    {
        if (array->values[i] == value)
        {
            return true;
        }
    }
    return false;
}

void sgValueArrayAppendValue(sgValueArray* array, void* value)
{
    array->values[array->count] = value;
    ++array->count;
    // With capacity 4 and count 3, the value takes slot 3, the count reaches 4 and the storage
    // doubles to 8 at once, so the next append finds its slot.
    if (array->count >= array->capacity)
    {
        doubleCapacity(array);
    }
}

void sgValueArrayInsertValueAtIndex(sgValueArray* array, void* value, unsigned int index)
{
    // Equality is enough because the count stays below the capacity between calls. At count 3 of 4
    // the capacity becomes 8 before anything moves.
    if (array->count + 1 == array->capacity)
    {
        doubleCapacity(array);
    }
    const unsigned int moved = array->count - index;
    if (moved > 0)
    {
        std::memmove(&array->values[index + 1], &array->values[index], moved * sizeof(void*));
    }
    ++array->count;
    array->values[index] = value;
}

void sgValueArrayRemoveValueAtIndex(sgValueArray* array, unsigned int index)
{
    // Lowered first, so count 4 and index 1 give 3 - 1 = 2 pointers to move down.
    --array->count;
    const unsigned int moved = array->count - index;
    if (moved > 0)
    {
        std::memmove(&array->values[index], &array->values[index + 1], moved * sizeof(void*));
    }
}

void sgValueArrayRemoveValue(sgValueArray* array, const void* value)
{
    for (unsigned int i = 0; i < array->count; ++i)
    {
        if (array->values[i] == value)
        {
            sgValueArrayRemoveValueAtIndex(array, i);
            return;
        }
    }
}

} // namespace engine2d
