#pragma once

#include <string>

namespace engine2d
{

class SGObject;

// One entry of an SGDictionary: its key (a string or an integer, the other one empty or 0)
// and the object, which the dictionary retains.
class SGDictElement
{
public:
    SGDictElement(const std::string& key, SGObject* object);
    SGDictElement(int key, SGObject* object);

    // The whole string key; empty for an integer key.
    const char* getStrKey() const;
    const std::string& getStringKey() const;

    // 0 for a string key.
    int getIntKey() const;

    SGObject* getObject() const;

private:
    friend class SGDictionary;

    std::string m_strKey;
    int m_intKey;
    SGObject* m_object;
    bool m_hasStringKey;
};

} // namespace engine2d
