/*
 * Stores the entries in a linked list that gives the iteration order, with one hash index per key
 * kind pointing at the list nodes. Both setObject overloads go through storeObject, which checks
 * the object and then inserts a new element or replaces the object of the existing one. List and
 * index must change together, and each entry accounts for one reference on its object. Releases
 * come last in every change, because a destructor they run may come back to this dictionary.
 */
#include "core/base/SGDictionary.h"

#include "core/base/SGArray.h"
#include "core/base/SGDataVisitor.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "core/base/copy_element.h"
#include "core/log/SGLog.h"

#include <utility>

namespace engine2d
{

SGDictionary::SGDictionary() = default;

SGDictionary::~SGDictionary()
{
    // The elements hold raw pointers, so destroying the list alone would not release the objects.
    removeAllObjects();
}

SGDictionary* SGDictionary::create()
{
    auto* dictionary = new SGDictionary();
    dictionary->autorelease();
    return dictionary;
}

SGDictionary* SGDictionary::createWithDictionary(SGDictionary* other)
{
    return createAutoreleasedCopy(other);
}



unsigned int SGDictionary::count() const
{
    return static_cast<unsigned int>(m_elements.size());
}

SGDictionary::KeyKind SGDictionary::getKeyKind() const
{
    return m_keyKind;
}

SGArray* SGDictionary::allKeys() const
{
    if (m_elements.empty())
    {
        return nullptr;
    }
    SGArray* keys = SGArray::createWithCapacity(count());
    for (const SGDictElement& element : m_elements)
    {
        SGObject* key = newKeyObject(element);
        keys->addObject(key);
        // newKeyObject returns an owned reference; once the array has retained the key, this one
        // has to go or the key leaks.
        key->release();
    }
    return keys;
}

SGArray* SGDictionary::allKeysForObject(const SGObject* object) const
{
    if (m_elements.empty())
    {
        return nullptr;
    }
    SGArray* keys = SGArray::create();
    for (const SGDictElement& element : m_elements)
    {
        // Compares by address, not isEqual. A dictionary with entries but no match gives an empty
        // array, while an empty dictionary gives null.
        if (element.m_object == object)
        {
            SGObject* key = newKeyObject(element);
            keys->addObject(key);
            key->release();
        }
    }
    return keys;
}

SGObject* SGDictionary::objectForKey(const std::string& key) const
{
    const auto found = m_stringIndex.find(key);
    // The object is returned without an extra retain, so a caller that keeps it past a change of
    // the dictionary must retain it.
    return found != m_stringIndex.end() ? found->second->m_object : nullptr;
}

SGObject* SGDictionary::objectForKey(int key) const
{
    const auto found = m_intIndex.find(key);
    return found != m_intIndex.end() ? found->second->m_object : nullptr;
}

const SGString* SGDictionary::valueForKey(const std::string& key) const
{
    const auto* value = dynamic_cast<const SGString*>(objectForKey(key));
    // The cast gives null both for an absent key and for an object that is not a string, so the
    // two cases look the same to the caller.
    return value != nullptr ? value : SGString::create(std::string());
}

const SGString* SGDictionary::valueForKey(int key) const
{
    const auto* value = dynamic_cast<const SGString*>(objectForKey(key));
    return value != nullptr ? value : SGString::create(std::string());
}

void SGDictionary::setElementClass(const SGElementClass* elementClass)
{
    // Objects already stored are not checked here; only later setObject calls are. The pointer is
    // kept as it is, so the class description must outlive the dictionary.
    m_elementClass = elementClass;
}

const SGElementClass* SGDictionary::getElementClass() const
{
    return m_elementClass;
}

void SGDictionary::setOwner(const SGContainerOwner* owner)
{
    m_owner = owner;
}

const SGContainerOwner* SGDictionary::getOwner() const
{
    return m_owner;
}

bool SGDictionary::refusesScriptChange(const char* operation) const
{
    // Only callers that ask are stopped: setObject and the remove functions do not look at the
    // owner.
    if (m_owner == nullptr)
    {
        return false;
    }
    logScriptChangeRefused(*m_owner, "SGDictionary", getUniqueId(), operation);
    return true;
}

void SGDictionary::setObject(SGObject* object, const std::string& key)
{
    storeObject(object, key, m_stringIndex, KeyKind::kString);
}

void SGDictionary::setObject(SGObject* object, int key)
{
    storeObject(object, key, m_intIndex, KeyKind::kInteger);
}

void SGDictionary::removeObjectForKey(const std::string& key)
{
    const auto found = m_stringIndex.find(key);
    if (found != m_stringIndex.end())
    {
        removeElement(found->second);
    }
}

void SGDictionary::removeObjectForKey(int key)
{
    const auto found = m_intIndex.find(key);
    if (found != m_intIndex.end())
    {
        removeElement(found->second);
    }
}

void SGDictionary::removeObjectsForKeys(const SGArray* keys)
{
    if (keys == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < keys->count(); ++i)
    {
        // Integer keys are skipped with a warning too: an array of "a", 5, "b" removes "a" and "b"
        // and logs index 1.
        const auto* key = dynamic_cast<const SGString*>(keys->objectAtIndex(i));
        if (key == nullptr)
        {
            SGLogWarning("SGDictionary %u: removeObjectsForKeys skips key %u, not a string",
                        getUniqueId(), i);
            continue;
        }
        removeObjectForKey(key->getString());
    }
}

void SGDictionary::removeAllObjects()
{
    // Emptied before the releases: a destructor they run may use this dictionary again.
    ElementList elements;
    // The swap leaves the local list holding the key text, so the views in m_stringIndex stay
    // valid until it is cleared.
    elements.swap(m_elements);
    m_stringIndex.clear();
    m_intIndex.clear();
    for (const SGDictElement& element : elements)
    {
        element.m_object->release();
    }
}

SGObject* SGDictionary::randomObject() const
{
    // Builds a key object for every entry to pick one, so the cost grows with the size of the
    // dictionary.
    SGArray* keys = allKeys();
    if (keys == nullptr)
    {
        return nullptr;
    }
    SGObject* key = keys->randomObject();
    if (m_keyKind == KeyKind::kString)
    {
        // The unchecked casts rely on newKeyObject choosing the key's class from the same
        // m_keyKind.
        return objectForKey(static_cast<SGString*>(key)->getString());
    }
    return objectForKey(static_cast<SGInteger*>(key)->getValue());
}

SGObject* SGDictionary::copyInto(SGCopyTarget* target)
{
    auto* copied = new SGDictionary();
    for (const SGDictElement& element : m_elements)
    {
        SGObject* object = copyContainerElement(element.m_object);
        if (m_keyKind == KeyKind::kString)
        {
            copied->setObject(object, element.m_strKey);
        }
        else
        {
            copied->setObject(object, element.m_intKey);
        }
        // setObject has retained the object for the copy, so the reference from
        // copyContainerElement is given up here. Copying an empty dictionary never reaches
        // setObject, which leaves the copy's key kind unknown.
        object->release();
    }
    return copied;
}

void SGDictionary::acceptDataVisitor(SGDataVisitor& visitor)
{
    visitor.visitDictionary(this);
}

SGDictionary::ElementList::const_iterator SGDictionary::begin() const
{
    return m_elements.begin();
}

SGDictionary::ElementList::const_iterator SGDictionary::end() const
{
    return m_elements.end();
}

template <typename Key, typename Index>
void SGDictionary::storeObject(SGObject* object, const Key& key, Index& index, KeyKind keyKind)
{
    if (object == nullptr)
    {
        SGLogError("SGDictionary %u: setObject with a null object", getUniqueId());
        return;
    }
    if (m_elementClass != nullptr && !m_elementClass->isInstance(object))
    {
        SGLogError("SGDictionary %u: setObject refused an object of class %s: the dictionary "
                   "holds %s objects only",
                   getUniqueId(), elementClassNameOf(object), m_elementClass->name);
        return;
    }
    // Set after both checks, so a refused object does not fix the key kind.
    if (m_keyKind == KeyKind::kUnknown)
    {
        m_keyKind = keyKind;
    }
    const auto found = index.find(key);
    if (found == index.end())
    {
        insertElement(SGDictElement(key, object));
    }
    else
    {
        replaceObject(found->second, object);
    }
}

void SGDictionary::insertElement(SGDictElement element)
{
    element.m_object->retain();
    // The index is filled from the inserted node and not from the parameter: its string views must
    // point at text that lives as long as the entry.
    const auto inserted = m_elements.insert(m_elements.end(), std::move(element));
    if (inserted->m_hasStringKey)
    {
        m_stringIndex.emplace(inserted->m_strKey, inserted);
    }
    else
    {
        m_intIndex.emplace(inserted->m_intKey, inserted);
    }
}

void SGDictionary::replaceObject(ElementList::iterator element, SGObject* object)
{
    SGObject* previous = element->m_object;
    // Storing the same object again leaves the order alone. With keys a, b, a different object
    // under a gives b, a; the same object keeps a, b.
    if (previous == object)
    {
        return;
    }
    // The element keeps its key and moves to the end of the order; list nodes stay where they
    // are in memory, so the index keeps pointing at it.
    m_elements.splice(m_elements.end(), m_elements, element);
    // Retained before the old object is released, since that release may destroy the old object
    // and whatever it alone kept alive, possibly the new one.
    object->retain();
    element->m_object = object;
    previous->release();
}

void SGDictionary::removeElement(ElementList::iterator element)
{
    SGObject* object = element->m_object;
    // The index entry goes first: its key views the node's text, which the list erase destroys.
    if (element->m_hasStringKey)
    {
        m_stringIndex.erase(element->m_strKey);
    }
    else
    {
        m_intIndex.erase(element->m_intKey);
    }
    m_elements.erase(element);
    // The pointer was saved before the node was erased, and by now the list and index agree again
    // for a destructor that uses the dictionary.
    object->release();
}

SGObject* SGDictionary::newKeyObject(const SGDictElement& element) const
{
    // The caller owns the new key object and must release it.
    if (m_keyKind == KeyKind::kString)
    {
        return new SGString(element.m_strKey);
    }
    return new SGInteger(element.m_intKey);
}

} // namespace engine2d
