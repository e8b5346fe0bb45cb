#pragma once

#include "core/base/SGContainerOwner.h"
#include "core/base/SGDictElement.h"
#include "core/base/SGElementClass.h"
#include "core/base/SGObject.h"

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine2d
{

class SGArray;
class SGString;

// A hash table of objects keyed by strings or by integers, iterated in insertion order; it
// retains its objects. The first setObject fixes the key kind, which then stays even when the
// dictionary is emptied. Main thread only.
class SGDictionary : public SGObject
{
    using ElementList = std::list<SGDictElement>;

public:
    enum class KeyKind
    {
        kUnknown = 0,
        kString = 1,
        kInteger = 2,
    };

    SGDictionary();
    ~SGDictionary() override;

    // Autoreleased.
    static SGDictionary* create();

    // An autoreleased deep copy of the other dictionary; null for a null dictionary.
    static SGDictionary* createWithDictionary(SGDictionary* other);

    // Defined, with writeToFile, beside the file utilities in file_utils/file_contents.cpp.
    // A property-list dictionary file read by the file utilities: a new dictionary (reference
    // count 1, not autoreleased) that the caller owns, or null when the file cannot be read
    // or holds no dictionary.
    static SGDictionary* createWithContentsOfFileThreadSafe(const std::string& path);
    // The same, autoreleased.
    static SGDictionary* createWithContentsOfFile(const std::string& path);

    // Writes the dictionary as a property list, replacing the file whole; false when it
    // could not be written.
    bool writeToFile(const std::string& path);

    unsigned int count() const;
    KeyKind getKeyKind() const;

    // Autoreleased arrays of new SGString keys (string dictionaries) or SGInteger keys
    // (integer dictionaries), in iteration order; null when the dictionary is empty.
    SGArray* allKeys() const;
    SGArray* allKeysForObject(const SGObject* object) const;

    // Null when the key is absent.
    SGObject* objectForKey(const std::string& key) const;
    SGObject* objectForKey(int key) const;

    // The object under the key when it is a string object; otherwise a new autoreleased
    // empty string object.
    const SGString* valueForKey(const std::string& key) const;
    const SGString* valueForKey(int key) const;

    // Stores the object under the key; a key that already holds another object moves to the
    // end of the iteration order. A null object is refused.
    void setObject(SGObject* object, const std::string& key);
    void setObject(SGObject* object, int key);

    // Restricts the objects to the class (null: any object) from now on, as SGArray does: an
    // object of another class is refused with a log line. Copies hold any object.
    void setElementClass(const SGElementClass* elementClass);
    const SGElementClass* getElementClass() const;

    // The engine object that owns the dictionary, as SGArray has it: with an owner, every
    // change a script makes is refused with a log line. Copies have none.
    void setOwner(const SGContainerOwner* owner);
    const SGContainerOwner* getOwner() const;
    bool refusesScriptChange(const char* operation) const;

    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(int key);

    // Removes the key of each SGString in the array, in order.
    void removeObjectsForKeys(const SGArray* keys);
    void removeAllObjects();

    // Null when the dictionary is empty.
    SGObject* randomObject() const;

    // A new dictionary (reference count 1, not autoreleased) of copies of the objects under
    // the same keys; the target is ignored. An object that cannot be copied is shared.
    SGObject* copyInto(SGCopyTarget* target) override;
    void acceptDataVisitor(SGDataVisitor& visitor) override;

    // Iteration over the elements in insertion order; the dictionary must not change meanwhile.
    ElementList::const_iterator begin() const;
    ElementList::const_iterator end() const;

private:
    template <typename Key, typename Index>
    void storeObject(SGObject* object, const Key& key, Index& index, KeyKind keyKind);
    void insertElement(SGDictElement element);
    void replaceObject(ElementList::iterator element, SGObject* object);
    void removeElement(ElementList::iterator element);
    SGObject* newKeyObject(const SGDictElement& element) const;

    ElementList m_elements;
    // The index keys view the key text of the elements, whose nodes never move.
    std::unordered_map<std::string_view, ElementList::iterator> m_stringIndex;
    std::unordered_map<int, ElementList::iterator> m_intIndex;
    KeyKind m_keyKind = KeyKind::kUnknown;
    const SGElementClass* m_elementClass = nullptr;
    const SGContainerOwner* m_owner = nullptr;
};

} // namespace engine2d
