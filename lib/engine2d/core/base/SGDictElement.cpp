/*
 * Holds a key and a raw object pointer without touching the reference count; SGDictionary does the
 * retain and release. The key kind is stored as a flag, since 0 and the empty string are valid
 * keys.
 */
#include "core/base/SGDictElement.h"

namespace engine2d
{

SGDictElement::SGDictElement(const std::string& key, SGObject* object)
    : m_strKey(key), m_intKey(0), m_object(object), m_hasStringKey(true)
{
}

SGDictElement::SGDictElement(int key, SGObject* object)
    : m_intKey(key), m_object(object), m_hasStringKey(false)
{
}

const char* SGDictElement::getStrKey() const
{
    return m_strKey.c_str();
}

const std::string& SGDictElement::getStringKey() const
{
    return m_strKey;
}

int SGDictElement::getIntKey() const
{
    return m_intKey;
}

SGObject* SGDictElement::getObject() const
{
    return m_object;
}

} // namespace engine2d
