/*
 * Implements a growable array of object pointers in which adding an element retains it and
 * removing one releases it, unless the caller asks to leave the reference alone. The plain append
 * functions write into room that must already be there, while the WithResize ones and insertion
 * first grow the storage by doubling. Removal by object looks up the index and hands over to
 * removal by index. The removals finish changing the storage and count before they release,
 * because a release can run a destructor that reaches the same array.
 */
#include "core/base/object_array.h"

#include "core/base/SGObject.h"
#include "core/base/checked_alloc.h"
#include "core/log/SGLog.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine2d
{

namespace
{
constexpr const char* kWhat = "sgObjectArray";

void resizeStorage(sgObjectArray* array, uint64_t capacity)
{
    // checkedResize does not return for a capacity past 32 bits, so the narrowing below keeps the
    // exact value.
    array->elements =
        static_cast<SGObject**>(checkedResize(array->elements, capacity, sizeof(SGObject*), kWhat));
    array->capacity = static_cast<unsigned int>(capacity);
}
} // namespace

sgObjectArray* sgObjectArrayNew(unsigned int capacity)
{
    if (capacity == 0)
    {
        capacity = 1;
    }
    if (capacity > kMaxInitialCapacity)
    {
        SGLogWarning("%s: initial capacity %u lowered to %u", kWhat, capacity, kMaxInitialCapacity);
        capacity = kMaxInitialCapacity;
    }
    auto* array = static_cast<sgObjectArray*>(checkedCalloc(1, sizeof(sgObjectArray), kWhat));
    array->count = 0;
    array->capacity = capacity;
    array->elements = static_cast<SGObject**>(checkedCalloc(capacity, sizeof(SGObject*), kWhat));
    return array;
}

void sgObjectArrayFree(sgObjectArray*& array)
{
    if (array == nullptr)
    {
        return;
    }
    // The elements are released while the storage and the caller's pointer are still valid; the
    // pointer becomes null only at the end.
    sgObjectArrayRemoveAllObjects(array);
    std::free(array->elements);
    std::free(array);
    array = nullptr;
}

void sgObjectArrayDoubleCapacity(sgObjectArray* array)
{
    resizeStorage(array, uint64_t{array->capacity} * 2);
}

void sgObjectArrayEnsureExtraCapacity(sgObjectArray* array, unsigned int extra)
{
    // Summed in 64 bits so that count plus extra cannot wrap. With capacity 4, count 3 and extra
    // 6, 9 places are needed: the capacity goes to 8, then 16, and the storage is reallocated
    // once.
    const uint64_t needed = uint64_t{array->count} + extra;
    uint64_t capacity = array->capacity;
    while (capacity < needed)
    {
        capacity *= 2;
    }
    if (capacity != array->capacity)
    {
        resizeStorage(array, capacity);
    }
}

void sgObjectArrayShrink(sgObjectArray* array)
{
    // An empty array keeps one place because growth works by doubling, and doubling 0 would loop
    // for ever in sgObjectArrayEnsureExtraCapacity.
    const unsigned int capacity = array->count == 0 ? 1 : array->count;
    if (capacity != array->capacity)
    {
        resizeStorage(array, capacity);
    }
}

unsigned int sgObjectArrayGetIndexOfObject(const sgObjectArray* array, const SGObject* object)
{
    for (unsigned int i = 0; i < array->count; ++i)
    {
        if (array->elements[i] == object)
        {
            return i;
        }
    }
    return kInvalidIndex;
}

bool sgObjectArrayContainsObject(const sgObjectArray* array, const SGObject* object)
{
    return sgObjectArrayGetIndexOfObject(array, object) != kInvalidIndex;
}

void sgObjectArrayAppendObject(sgObjectArray* array, SGObject* object)
{
    object->retain();
    array->elements[array->count] = object;
    ++array->count;
}

void sgObjectArrayAppendObjectWithResize(sgObjectArray* array, SGObject* object)
{
    sgObjectArrayEnsureExtraCapacity(array, 1);
    sgObjectArrayAppendObject(array, object);
}

void sgObjectArrayAppendArray(sgObjectArray* array, const sgObjectArray* other)
{
    // Counted before the loop: appending an array to itself must not chase its own end.
    const unsigned int count = other->count;
    for (unsigned int i = 0; i < count; ++i)
    {
        sgObjectArrayAppendObject(array, other->elements[i]);
    }
}

void sgObjectArrayAppendArrayWithResize(sgObjectArray* array, const sgObjectArray* other)
{
    // When both arguments are the same array, this may move its storage; sgObjectArrayAppendArray
    // reads the elements pointer afterwards, so it copies from the new place.
    sgObjectArrayEnsureExtraCapacity(array, other->count);
    sgObjectArrayAppendArray(array, other);
}

void sgObjectArrayInsertObjectAtIndex(sgObjectArray* array, SGObject* object, unsigned int index)
{
    sgObjectArrayEnsureExtraCapacity(array, 1);
    // With count 5 and index 2, the 3 pointers at 2 to 4 move to 3 to 5. An index equal to count
    // moves nothing and the insertion is an append. The subtraction is unsigned, so the index must
    // not exceed count.
    const unsigned int moved = array->count - index;
    if (moved > 0)
    {
        std::memmove(&array->elements[index + 1], &array->elements[index],
                     moved * sizeof(SGObject*));
    }
    object->retain();
    array->elements[index] = object;
    ++array->count;
}

void sgObjectArraySwapObjectsAtIndexes(sgObjectArray* array, unsigned int index1,
                                       unsigned int index2)
{
    SGObject* object = array->elements[index1];
    array->elements[index1] = array->elements[index2];
    array->elements[index2] = object;
}

void sgObjectArrayRemoveAllObjects(sgObjectArray* array)
{
    // The count is read again each turn: a destructor run by a release may change the array.
    while (array->count > 0)
    {
        // The slot is outside the count before the release runs. If a destructor appends to this
        // array, the new object takes that slot and the next turn releases it too.
        --array->count;
        SGObject* object = array->elements[array->count];
        if (object != nullptr)
        {
            object->release();
        }
    }
}

void sgObjectArrayRemoveObjectAtIndex(sgObjectArray* array, unsigned int index, bool releaseObject)
{
    // Saved first, because the memmove overwrites this slot. The count is lowered before the
    // distance is worked out: count 5 and index 1 give 4 - 1 = 3 pointers to move down.
    SGObject* object = array->elements[index];
    --array->count;
    const unsigned int moved = array->count - index;
    if (moved > 0)
    {
        std::memmove(&array->elements[index], &array->elements[index + 1],
                     moved * sizeof(SGObject*));
    }
    // With releaseObject false the array's reference is not dropped, and the caller becomes
    // responsible for it.
    if (releaseObject && object != nullptr)
    {
        object->release();
    }
}

void sgObjectArrayFastRemoveObjectAtIndex(sgObjectArray* array, unsigned int index)
{
    SGObject* object = array->elements[index];
    --array->count;
    // A B C D without index 1 becomes A D C. When the index is the last one, the slot is copied
    // onto itself and the lowered count alone removes the element.
    array->elements[index] = array->elements[array->count];
    if (object != nullptr)
    {
        object->release();
    }
}

void sgObjectArrayFastRemoveObject(sgObjectArray* array, SGObject* object)
{
    const unsigned int index = sgObjectArrayGetIndexOfObject(array, object);
    if (index != kInvalidIndex)
    {
        sgObjectArrayFastRemoveObjectAtIndex(array, index);
    }
}

void sgObjectArrayRemoveObject(sgObjectArray* array, SGObject* object, bool releaseObject)
{
    const unsigned int index = sgObjectArrayGetIndexOfObject(array, object);
    if (index != kInvalidIndex)
    {
        sgObjectArrayRemoveObjectAtIndex(array, index, releaseObject);
    }
}

void sgObjectArrayRemoveArray(sgObjectArray* array, const sgObjectArray* other)
{
    // Removing an array from itself empties it; walking it while it shrinks would skip half.
    if (other == array)
    {
        sgObjectArrayRemoveAllObjects(array);
        return;
    }
    // Each entry of the other array takes out one occurrence at most: removing {A} from {A, B, A}
    // leaves {B, A}.
    for (unsigned int i = 0; i < other->count; ++i)
    {
        sgObjectArrayRemoveObject(array, other->elements[i]);
    }
}

} // namespace engine2d
