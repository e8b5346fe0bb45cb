#pragma once

namespace engine2d
{

class SGObject;

// Index returned when an object is not found.
constexpr unsigned int kInvalidIndex = 0xFFFFFFFFu;

// A plain growable array of objects; every element holds one reference on its object. The
// functions do not check indexes: SGArray checks what comes from outside before calling them.
struct sgObjectArray
{
    unsigned int count;
    unsigned int capacity;
    SGObject** elements;
};

// Largest capacity a new array starts with; the capacity asked for is only a hint, and the
// array still grows on demand past it.
constexpr unsigned int kMaxInitialCapacity = 1u << 20;

// New empty array with zero-filled storage; a capacity of 0 gives 1, one above
// kMaxInitialCapacity gives kMaxInitialCapacity.
sgObjectArray* sgObjectArrayNew(unsigned int capacity);

// Releases every element (last to first), frees the array and sets the pointer to null.
void sgObjectArrayFree(sgObjectArray*& array);

void sgObjectArrayDoubleCapacity(sgObjectArray* array);
void sgObjectArrayEnsureExtraCapacity(sgObjectArray* array, unsigned int extra);

// Capacity becomes the count (1 when empty).
void sgObjectArrayShrink(sgObjectArray* array);

// Index of the first element identical to the object, or kInvalidIndex.
unsigned int sgObjectArrayGetIndexOfObject(const sgObjectArray* array, const SGObject* object);
bool sgObjectArrayContainsObject(const sgObjectArray* array, const SGObject* object);

// Retains and appends; the caller guarantees room.
void sgObjectArrayAppendObject(sgObjectArray* array, SGObject* object);
void sgObjectArrayAppendObjectWithResize(sgObjectArray* array, SGObject* object);

// Appends (and retains) every element of the other array, which may be the array itself.
void sgObjectArrayAppendArray(sgObjectArray* array, const sgObjectArray* other);
void sgObjectArrayAppendArrayWithResize(sgObjectArray* array, const sgObjectArray* other);

// Index at most count; later elements move up one place.
void sgObjectArrayInsertObjectAtIndex(sgObjectArray* array, SGObject* object, unsigned int index);
void sgObjectArraySwapObjectsAtIndexes(sgObjectArray* array, unsigned int index1,
                                       unsigned int index2);

// Releases the elements from the last to the first; the capacity stays.
void sgObjectArrayRemoveAllObjects(sgObjectArray* array);

// The removing functions take the element out before releasing it, so a destructor that runs
// on that release sees the array already without it.
void sgObjectArrayRemoveObjectAtIndex(sgObjectArray* array, unsigned int index,
                                      bool releaseObject = true);

// Moves the last element into the gap; order is not kept.
void sgObjectArrayFastRemoveObjectAtIndex(sgObjectArray* array, unsigned int index);
void sgObjectArrayFastRemoveObject(sgObjectArray* array, SGObject* object);
void sgObjectArrayRemoveObject(sgObjectArray* array, SGObject* object, bool releaseObject = true);

// For each element of the other array in order, removes (and releases) its first occurrence.
void sgObjectArrayRemoveArray(sgObjectArray* array, const sgObjectArray* other);

} // namespace engine2d
