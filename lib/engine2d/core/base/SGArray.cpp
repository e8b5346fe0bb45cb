/*
 * Implements an ordered array of engine objects on top of the sgObjectArray functions, which do
 * the storage work on m_data. The methods here add the checks: isElementAccepted refuses null and
 * objects outside the element class, isIndexInRange refuses bad indexes, and both log the
 * operation's name and leave the array as it was. The create functions build on the constructor
 * and the reset functions, and return autoreleased arrays. An owner, when set, matters to
 * refusesScriptChange alone.
 */
#include "core/base/SGArray.h"

#include "core/base/SGDataVisitor.h"
#include "core/base/copy_element.h"
#include "core/log/SGLog.h"

#include <cstdarg>
#include <cstdlib>

namespace engine2d
{

SGArray::SGArray() : m_data(sgObjectArrayNew(1))
{
}

SGArray::~SGArray()
{
    sgObjectArrayFree(m_data);
}

SGArray* SGArray::create()
{
    auto* array = new SGArray();
    array->autorelease();
    return array;
}

// A null object is logged by addObject, and the result is then an empty array, not null.
SGArray* SGArray::createWithObject(SGObject* object)
{
    SGArray* array = create();
    array->addObject(object);
    return array;
}

// The list must end with a null SGObject pointer, since nothing else tells where the arguments
// stop. A null first argument gives null instead of an empty array.
SGArray* SGArray::createWithObjects(SGObject* object, ...)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    SGArray* array = create();
    array->addObject(object);
    va_list args;
    va_start(args, object);
    for (SGObject* next = va_arg(args, SGObject*); next != nullptr; next = va_arg(args, SGObject*))
    {
        array->addObject(next);
    }
    va_end(args);
    return array;
}

SGArray* SGArray::createWithCapacity(unsigned int capacity)
{
    SGArray* array = create();
    array->resetWithCapacity(capacity);
    return array;
}

SGArray* SGArray::createWithArray(SGArray* other)
{
    return createAutoreleasedCopy(other);
}


bool SGArray::reset()
{
    return resetWithCapacity(1);
}

// Replaces the whole storage, so the old elements are gone and pointers from begin and end are
// stale. The element class and the owner stay set.
bool SGArray::resetWithCapacity(unsigned int capacity)
{
    sgObjectArrayFree(m_data);
    m_data = sgObjectArrayNew(capacity);
    return true;
}

bool SGArray::resetWithObject(SGObject* object)
{
    resetWithCapacity(1);
    addObject(object);
    return true;
}

unsigned int SGArray::count() const
{
    return m_data->count;
}

unsigned int SGArray::capacity() const
{
    return m_data->capacity;
}

// Gives kInvalidIndex when the object is not there, so compare with that before using the result
// as an index.
unsigned int SGArray::indexOfObject(const SGObject* object) const
{
    return sgObjectArrayGetIndexOfObject(m_data, object);
}

SGObject* SGArray::objectAtIndex(unsigned int index) const
{
    if (!isIndexInRange(index, "objectAtIndex"))
    {
        return nullptr;
    }
    return m_data->elements[index];
}

// Null for an empty array, without a log line, unlike objectAtIndex with a bad index.
SGObject* SGArray::lastObject() const
{
    if (m_data->count == 0)
    {
        return nullptr;
    }
    return m_data->elements[m_data->count - 1];
}

SGObject* SGArray::randomObject() const
{
    if (m_data->count == 0)
    {
        return nullptr;
    }
    // Scales the draw by 2^31: a draw of 1073741824 gives 0.5, which in an array of 10 picks index
    // 5.
    float r = static_cast<float>(std::rand()) * (1.0f / 2147483648.0f);
    // A draw of 2147483647 rounds up to 2^31 as a float and gives exactly 1.0; it is sent to the
    // first element.
    if (r == 1.0f)
    {
        r = 0.0f;
    }
    unsigned int index = static_cast<unsigned int>(r * static_cast<float>(m_data->count));
    // Float rounding of large counts can reach the count itself.
    if (index >= m_data->count)
    {
        index = m_data->count - 1;
    }
    return m_data->elements[index];
}

bool SGArray::containsObject(const SGObject* object) const
{
    return sgObjectArrayContainsObject(m_data, object);
}

// Compares pairs at the same index with isEqual, so order counts and different objects can match.
// Two empty arrays are equal; a null other is not equal to anything.
bool SGArray::isEqualToArray(const SGArray* other) const
{
    if (other == nullptr || other->count() != count())
    {
        return false;
    }
    for (unsigned int i = 0; i < m_data->count; ++i)
    {
        if (!m_data->elements[i]->isEqual(other->m_data->elements[i]))
        {
            return false;
        }
    }
    return true;
}

// Applies to later additions: elements already in the array are not checked. The pointer is kept
// as it is, so the class description must live as long as the array uses it.
void SGArray::setElementClass(const SGElementClass* elementClass)
{
    m_elementClass = elementClass;
}

const SGElementClass* SGArray::getElementClass() const
{
    return m_elementClass;
}

void SGArray::setOwner(const SGContainerOwner* owner)
{
    m_owner = owner;
}

const SGContainerOwner* SGArray::getOwner() const
{
    return m_owner;
}

// True, with a log line, when the array has an owner. The changing methods in this class do not
// ask it, so code that acts for a script must call it before changing the array.
bool SGArray::refusesScriptChange(const char* operation) const
{
    if (m_owner == nullptr)
    {
        return false;
    }
    logScriptChangeRefused(*m_owner, "SGArray", getUniqueId(), operation);
    return true;
}

void SGArray::addObject(SGObject* object)
{
    if (!isElementAccepted(object, "addObject"))
    {
        return;
    }
    sgObjectArrayAppendObjectWithResize(m_data, object);
}

void SGArray::addObjectsFromArray(const SGArray* other)
{
    if (!isObjectGiven(other, "addObjectsFromArray"))
    {
        return;
    }
    // All or nothing: one element of another class leaves the array as it was.
    for (unsigned int i = 0; m_elementClass != nullptr && i < other->m_data->count; ++i)
    {
        if (!isElementAccepted(other->m_data->elements[i], "addObjectsFromArray"))
        {
            return;
        }
    }
    sgObjectArrayAppendArrayWithResize(m_data, other->m_data);
}

void SGArray::insertObject(SGObject* object, unsigned int index)
{
    if (!isElementAccepted(object, "insertObject"))
    {
        return;
    }
    // An index equal to the count is allowed and appends: with 3 elements, 3 is accepted and 4 is
    // logged.
    if (index > m_data->count)
    {
        SGLogError("SGArray %u: insertObject at index %u past the count %u", getUniqueId(), index,
                    m_data->count);
        return;
    }
    sgObjectArrayInsertObjectAtIndex(m_data, object, index);
}

void SGArray::removeLastObject(bool releaseObject)
{
    // Without this check, count - 1 would wrap to the largest unsigned value and be used as an
    // index.
    if (m_data->count == 0)
    {
        SGLogError("SGArray %u: removeLastObject on an empty array", getUniqueId());
        return;
    }
    sgObjectArrayRemoveObjectAtIndex(m_data, m_data->count - 1, releaseObject);
}

void SGArray::removeObject(SGObject* object, bool releaseObject)
{
    sgObjectArrayRemoveObject(m_data, object, releaseObject);
}

void SGArray::removeObjectAtIndex(unsigned int index, bool releaseObject)
{
    if (isIndexInRange(index, "removeObjectAtIndex"))
    {
        sgObjectArrayRemoveObjectAtIndex(m_data, index, releaseObject);
    }
}

void SGArray::removeObjectsInArray(const SGArray* other)
{
    if (isObjectGiven(other, "removeObjectsInArray"))
    {
        sgObjectArrayRemoveArray(m_data, other->m_data);
    }
}

void SGArray::removeAllObjects()
{
    sgObjectArrayRemoveAllObjects(m_data);
}

void SGArray::fastRemoveObject(SGObject* object)
{
    sgObjectArrayFastRemoveObject(m_data, object);
}

void SGArray::fastRemoveObjectAtIndex(unsigned int index)
{
    if (isIndexInRange(index, "fastRemoveObjectAtIndex"))
    {
        sgObjectArrayFastRemoveObjectAtIndex(m_data, index);
    }
}

// Swaps the places of the two objects. Nothing happens, and nothing is logged, when one of them is
// not in the array; exchangeObjectAtIndex does log a bad index.
void SGArray::exchangeObject(SGObject* object1, SGObject* object2)
{
    const unsigned int index1 = sgObjectArrayGetIndexOfObject(m_data, object1);
    const unsigned int index2 = sgObjectArrayGetIndexOfObject(m_data, object2);
    if (index1 == kInvalidIndex || index2 == kInvalidIndex)
    {
        return;
    }
    sgObjectArraySwapObjectsAtIndexes(m_data, index1, index2);
}

void SGArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2)
{
    if (isIndexInRange(index1, "exchangeObjectAtIndex") &&
        isIndexInRange(index2, "exchangeObjectAtIndex"))
    {
        sgObjectArraySwapObjectsAtIndexes(m_data, index1, index2);
    }
}

void SGArray::replaceObjectAtIndex(unsigned int index, SGObject* object, bool releaseObject)
{
    // Both checks come before the first change, so a refused call does not leave a half-done
    // replacement.
    if (!isElementAccepted(object, "replaceObjectAtIndex") ||
        !isIndexInRange(index, "replaceObjectAtIndex"))
    {
        return;
    }
    // The insertion moves the old element up by one, which is why index + 1 is removed next:
    // putting X at 0 in [A, B] gives [X, A, B] and then [X, B].
    sgObjectArrayInsertObjectAtIndex(m_data, object, index);
    sgObjectArrayRemoveObjectAtIndex(m_data, index + 1, true);
}

void SGArray::reverseObjects()
{
    if (m_data->count < 2)
    {
        return;
    }
    const unsigned int count = m_data->count;
    // Swaps from both ends towards the middle: with 5 elements, 0 with 4 and 1 with 3, and element
    // 2 stays. Going past half would swap the pairs back.
    for (unsigned int i = 0; i < count / 2; ++i)
    {
        sgObjectArraySwapObjectsAtIndexes(m_data, i, count - 1 - i);
    }
}

void SGArray::reduceMemoryFootprint()
{
    sgObjectArrayShrink(m_data);
}

// Makes a new array whose elements come from copyContainerElement, in the same order. It is not
// autoreleased, unlike the results of the create functions, so the caller holds the reference.
// This array's element class and owner are not passed on.
SGObject* SGArray::copyInto(SGCopyTarget* target)
{
    auto* copied = new SGArray();
    copied->resetWithCapacity(m_data->count);
    for (unsigned int i = 0; i < m_data->count; ++i)
    {
        SGObject* element = copyContainerElement(m_data->elements[i]);
        copied->addObject(element);
        // Gives up the reference held here, so that the new array alone keeps the element.
        element->release();
    }
    return copied;
}

void SGArray::acceptDataVisitor(SGDataVisitor& visitor)
{
    visitor.visitArray(this);
}

// begin and end point into the storage itself, so do not change the array while walking it. For an
// empty array the two are equal.
SGObject* const* SGArray::begin() const
{
    return m_data->elements;
}

SGObject* const* SGArray::end() const
{
    return m_data->elements + m_data->count;
}

// The index is unsigned, so a caller's -1 arrives as 4294967295 and is refused like other large
// values. In an empty array no index is in range.
bool SGArray::isIndexInRange(unsigned int index, const char* operation) const
{
    if (index < m_data->count)
    {
        return true;
    }
    SGLogError("SGArray %u: %s index %u out of range (count %u)", getUniqueId(), operation, index,
                m_data->count);
    return false;
}

// Null is refused first, so the class test and the log line below always have an object to look
// at. Without an element class, any object is accepted.
bool SGArray::isElementAccepted(const SGObject* object, const char* operation) const
{
    if (!isObjectGiven(object, operation))
    {
        return false;
    }
    if (m_elementClass == nullptr || m_elementClass->isInstance(object))
    {
        return true;
    }
    SGLogError("SGArray %u: %s refused an object of class %s: the array holds %s objects only",
               getUniqueId(), operation, elementClassNameOf(object), m_elementClass->name);
    return false;
}

bool SGArray::isObjectGiven(const SGObject* object, const char* operation) const
{
    if (object != nullptr)
    {
        return true;
    }
    SGLogError("SGArray %u: %s with a null object", getUniqueId(), operation);
    return false;
}

} // namespace engine2d
