#pragma once

namespace engine2d
{

// A plain growable array of pointers that are never retained or released (the touch and
// keypad dispatchers and the tile-map layers keep their entries in it). After every insertion
// there is at least one free slot. Indexes are not checked: callers are engine code.
struct sgValueArray
{
    unsigned int count;
    unsigned int capacity;
    void** values;
};

// Count 0, capacity as given (0 gives 1); the storage is not cleared.
sgValueArray* sgValueArrayNew(unsigned int capacity);
void sgValueArrayFree(sgValueArray* array);

void sgValueArrayRemoveAllValues(sgValueArray* array);
bool sgValueArrayContainsValue(const sgValueArray* array, const void* value);
void sgValueArrayAppendValue(sgValueArray* array, void* value);

// Index at most count; later values move up one place.
void sgValueArrayInsertValueAtIndex(sgValueArray* array, void* value, unsigned int index);
void sgValueArrayRemoveValueAtIndex(sgValueArray* array, unsigned int index);

// Removes the first equal value; nothing when absent.
void sgValueArrayRemoveValue(sgValueArray* array, const void* value);

} // namespace engine2d
