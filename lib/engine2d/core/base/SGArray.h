#pragma once

#include "core/base/SGContainerOwner.h"
#include "core/base/SGElementClass.h"
#include "core/base/SGObject.h"
#include "core/base/object_array.h"

#include <string>

namespace engine2d
{

// An ordered array of objects that retains its elements. Indexes and objects that reach it
// from scripts are checked: a bad one is logged and the call does nothing (or returns null).
// An array an engine object owns and reads as one class knows that element class and refuses
// any other object the same way; one it hands to scripts as its own also knows its owner, and
// the script bindings refuse every change to it (the owner's C++ code changes it). Main
// thread only.
class SGArray : public SGObject
{
public:
    SGArray();
    ~SGArray() override;

    // Autoreleased. createWithObjects takes further object pointers up to a null terminator
    // and gives null when the first object is null.
    static SGArray* create();
    static SGArray* createWithObject(SGObject* object);
    static SGArray* createWithObjects(SGObject* object, ...);
    static SGArray* createWithCapacity(unsigned int capacity);

    // An autoreleased deep copy of the other array; null for a null array.
    static SGArray* createWithArray(SGArray* other);

    // Defined beside the file utilities in file_utils/file_contents.cpp.
    // A property-list array file read by the file utilities: a new array (reference count 1,
    // not autoreleased) that the caller owns; empty when the file cannot be read or holds no
    // array.
    static SGArray* createWithContentsOfFileThreadSafe(const std::string& path);
    // The same, autoreleased.
    static SGArray* createWithContentsOfFile(const std::string& path);

    // These free the storage (releasing every element) and start again; they return true.
    bool reset();
    bool resetWithCapacity(unsigned int capacity);
    bool resetWithObject(SGObject* object);

    // Restricts the elements to the class (null: any object) from now on; the elements already
    // held must be of it. Copies of the array hold any object.
    void setElementClass(const SGElementClass* elementClass);
    const SGElementClass* getElementClass() const;

    // The engine object that owns the array (null: none). Copies of the array have none.
    void setOwner(const SGContainerOwner* owner);
    const SGContainerOwner* getOwner() const;
    // True, with a log line naming the owner and its functions, when the array has an owner:
    // the script bindings ask before every change a script makes (operation: its name).
    bool refusesScriptChange(const char* operation) const;

    unsigned int count() const;
    unsigned int capacity() const;

    // kInvalidIndex when absent.
    unsigned int indexOfObject(const SGObject* object) const;

    // Null when the index is out of range.
    SGObject* objectAtIndex(unsigned int index) const;
    SGObject* lastObject() const;
    SGObject* randomObject() const;
    bool containsObject(const SGObject* object) const;

    // Same count and pairwise isEqual.
    bool isEqualToArray(const SGArray* other) const;

    void addObject(SGObject* object);
    void addObjectsFromArray(const SGArray* other);

    // Index at most count.
    void insertObject(SGObject* object, unsigned int index);

    void removeLastObject(bool releaseObject = true);
    void removeObject(SGObject* object, bool releaseObject = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObject = true);
    void removeObjectsInArray(const SGArray* other);
    void removeAllObjects();
    void fastRemoveObject(SGObject* object);
    void fastRemoveObjectAtIndex(unsigned int index);

    // Swaps the first occurrences of both; nothing when either is absent.
    void exchangeObject(SGObject* object1, SGObject* object2);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);

    // The replaced element is always released; the flag is kept for callers that pass it.
    void replaceObjectAtIndex(unsigned int index, SGObject* object, bool releaseObject = true);

    void reverseObjects();
    void reduceMemoryFootprint();

    // A new array (reference count 1, not autoreleased) of copies of the elements; the target
    // is ignored. An element that cannot be copied is shared with the source.
    SGObject* copyInto(SGCopyTarget* target) override;
    void acceptDataVisitor(SGDataVisitor& visitor) override;

    // Iteration over the elements in order; the array must not change meanwhile.
    SGObject* const* begin() const;
    SGObject* const* end() const;

private:
    bool isIndexInRange(unsigned int index, const char* operation) const;
    bool isObjectGiven(const SGObject* object, const char* operation) const;
    bool isElementAccepted(const SGObject* object, const char* operation) const;

    sgObjectArray* m_data;
    const SGElementClass* m_elementClass = nullptr;
    const SGContainerOwner* m_owner = nullptr;
};

} // namespace engine2d
