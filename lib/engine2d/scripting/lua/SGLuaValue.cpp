/*
 * Builds, copies and reads values that carry a type tag and one payload. The make functions start
 * from the default integer 0 and set the tag with its member, and the getters give a neutral
 * result when asked for another kind. Strings and object type names share one text member, so the
 * tag decides which getter may show it. Tables and lists sit behind owning pointers, and copying
 * them copies their elements through the same copy constructor, down to the deepest level.
 */
#include "scripting/lua/SGLuaValue.h"

#include "core/base/SGObject.h"
#include "core/base/SGString.h"

namespace engine2d
{

namespace
{

// Getters return references, so their empty results must be objects that outlive the call.
const std::string kEmptyText;
const SGLuaValueDict kEmptyDict;
const SGLuaValueArray kEmptyArray;

} // namespace

SGLuaValue SGLuaValue::makeInt(int value)
{
    SGLuaValue result;
    result.m_int = value;
    return result;
}

SGLuaValue SGLuaValue::makeFloat(float value)
{
    SGLuaValue result;
    result.m_type = SGLuaValueType::kFloat;
    result.m_float = value;
    return result;
}

SGLuaValue SGLuaValue::makeBoolean(bool value)
{
    SGLuaValue result;
    result.m_type = SGLuaValueType::kBoolean;
    result.m_boolean = value;
    return result;
}

SGLuaValue SGLuaValue::makeString(const char* text)
{
    // The explicit std::string selects the overload below; passing the pointer on would call this
    // function again without end.
    return makeString(std::string(text != nullptr ? text : ""));
}

SGLuaValue SGLuaValue::makeString(const std::string& text)
{
    SGLuaValue result;
    result.m_type = SGLuaValueType::kString;
    result.m_text = text;
    return result;
}

SGLuaValue SGLuaValue::makeString(const SGString* text)
{
    return makeString(text != nullptr ? text->getString() : kEmptyText);
}

SGLuaValue SGLuaValue::makeDict(const SGLuaValueDict& dict)
{
    SGLuaValue result;
    result.m_type = SGLuaValueType::kDict;
    result.m_dict = std::make_unique<SGLuaValueDict>(dict);
    return result;
}

SGLuaValue SGLuaValue::makeArray(const SGLuaValueArray& array)
{
    SGLuaValue result;
    result.m_type = SGLuaValueType::kArray;
    result.m_array = std::make_unique<SGLuaValueArray>(array);
    return result;
}

SGLuaValue SGLuaValue::makeSGObject(SGObject* object, const char* luaTypeName)
{
    SGLuaValue result;
    result.m_type = SGLuaValueType::kObject;
    result.m_object.reset(object);
    result.m_text = luaTypeName != nullptr ? luaTypeName : "";
    return result;
}

SGLuaValue::SGLuaValue() = default;

SGLuaValue::SGLuaValue(const SGLuaValue& other)
{
    copyFrom(other);
}

SGLuaValue& SGLuaValue::operator=(const SGLuaValue& other)
{
    if (this != &other)
    {
        // Copy first: other may live inside what this value owns.
        SGLuaValue copy(other);
        // Needed because copyFrom leaves the dict or array alone when the source has none. Without
        // it, a dict value assigned an integer would still hand out its old table, as dictValue
        // tests the pointer and not the type.
        clear();
        copyFrom(copy);
    }
    return *this;
}

SGLuaValue::~SGLuaValue()
{
    clear();
}

// Expects a target without a dict or array: a fresh value or one just cleared.
void SGLuaValue::copyFrom(const SGLuaValue& other)
{
    m_type = other.m_type;
    m_int = other.m_int;
    m_float = other.m_float;
    m_boolean = other.m_boolean;
    m_text = other.m_text;
    if (other.m_dict)
    {
        m_dict = std::make_unique<SGLuaValueDict>(*other.m_dict);
    }
    if (other.m_array)
    {
        m_array = std::make_unique<SGLuaValueArray>(*other.m_array);
    }
    m_object = other.m_object;
}

void SGLuaValue::clear()
{
    m_object.reset();
    m_dict.reset();
    m_array.reset();
    m_text.clear();
    m_type = SGLuaValueType::kInt;
    // The float and boolean may keep old contents, since their getters look at the type first.
    m_int = 0;
}

SGLuaValueType SGLuaValue::getType() const
{
    return m_type;
}

// Nothing is converted between kinds: a value made with makeFloat(2.5f) gives 0 here, not 2.
int SGLuaValue::intValue() const
{
    return m_type == SGLuaValueType::kInt ? m_int : 0;
}

float SGLuaValue::floatValue() const
{
    return m_type == SGLuaValueType::kFloat ? m_float : 0.0f;
}

bool SGLuaValue::booleanValue() const
{
    return m_type == SGLuaValueType::kBoolean && m_boolean;
}

const std::string& SGLuaValue::stringValue() const
{
    return m_type == SGLuaValueType::kString ? m_text : kEmptyText;
}

// The reference points into this value, so it ends with the next assignment to it or its
// destruction.
const SGLuaValueDict& SGLuaValue::dictValue() const
{
    return m_dict ? *m_dict : kEmptyDict;
}

const SGLuaValueArray& SGLuaValue::arrayValue() const
{
    return m_array ? *m_array : kEmptyArray;
}

SGObject* SGLuaValue::sgobjectValue() const
{
    return m_object.get();
}

const std::string& SGLuaValue::getObjectTypeName() const
{
    return m_type == SGLuaValueType::kObject ? m_text : kEmptyText;
}

} // namespace engine2d
