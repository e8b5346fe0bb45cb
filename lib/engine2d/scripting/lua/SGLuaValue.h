#pragma once

#include "core/base/Retained.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine2d
{

class SGLuaValue;
class SGObject;
class SGString;

using SGLuaValueDict = std::map<std::string, SGLuaValue>;
using SGLuaValueArray = std::vector<SGLuaValue>;

// Kinds of SGLuaValue; the numbers are the value codes native callers use.
enum class SGLuaValueType
{
    kInt = 0,
    kFloat = 1,
    kBoolean = 2,
    kString = 3,
    kDict = 4,
    kArray = 5,
    kObject = 6,
};

// A value native code builds for the scripts: a number, a boolean, a string, a table keyed by
// strings, a list, or an engine object with the Lua type name it is pushed under. Copies are
// deep: strings, tables and lists are copied and an object is retained once more.
class SGLuaValue
{
public:
    static SGLuaValue makeInt(int value);
    static SGLuaValue makeFloat(float value);
    static SGLuaValue makeBoolean(bool value);
    // A null text gives the empty string.
    static SGLuaValue makeString(const char* text);
    static SGLuaValue makeString(const std::string& text);
    // A null string object gives the empty string.
    static SGLuaValue makeString(const SGString* text);
    static SGLuaValue makeDict(const SGLuaValueDict& dict);
    static SGLuaValue makeArray(const SGLuaValueArray& array);
    // Retains the object (null is kept as null) and copies the type name.
    static SGLuaValue makeSGObject(SGObject* object, const char* luaTypeName);

    // The integer 0.
    SGLuaValue();
    SGLuaValue(const SGLuaValue& other);
    SGLuaValue& operator=(const SGLuaValue& other);
    // Releases the object when the value holds one.
    ~SGLuaValue();

    SGLuaValueType getType() const;
    // Each getter answers for its own kind; other kinds give 0, false, empty or null.
    int intValue() const;
    float floatValue() const;
    bool booleanValue() const;
    const std::string& stringValue() const;
    const SGLuaValueDict& dictValue() const;
    const SGLuaValueArray& arrayValue() const;
    SGObject* sgobjectValue() const;
    const std::string& getObjectTypeName() const;

private:
    void copyFrom(const SGLuaValue& other);
    void clear();

    SGLuaValueType m_type = SGLuaValueType::kInt;
    int m_int = 0;
    float m_float = 0.0f;
    bool m_boolean = false;
    // Holds the string, or the object's Lua type name.
    std::string m_text;
    std::unique_ptr<SGLuaValueDict> m_dict;
    std::unique_ptr<SGLuaValueArray> m_array;
    Retained<SGObject> m_object;
};

} // namespace engine2d
