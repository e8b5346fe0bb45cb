/*
 * Finds members and elements in parsed JSON and converts them, so that a lookup that finds nothing
 * still yields a usable value. Two private lookups, by key and by index, return a pointer or null;
 * the public reads turn a null pointer into one shared null value. That value is no object, array,
 * number or string, so nested lookups can be chained and a miss at any step ends in the caller's
 * default. The shared instance is created and deleted without a lock, but no read touches it.
 */
#include "extension/editor_format/JsonHelper.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace engine2d::extension
{

namespace
{

JsonHelper* sharedInstance = nullptr;

// Built on the first call and const, so references to it stay valid after a document is gone and
// threads can share it.
const rapidjson::Value& nullValue()
{
    static const rapidjson::Value value;
    return value;
}

// A number beyond the float range reads as the default, as one beyond the int range does for
// an int.
float floatOf(const rapidjson::Value& value, float defaultValue)
{
    if (!value.IsNumber())
    {
        return defaultValue;
    }
    const double number = value.GetDouble();
    // Compared as doubles before the cast, because converting a double outside the float range is
    // undefined. 1e39 gives the default, and NaN does too, since it fails both comparisons.
    const double limit = std::numeric_limits<float>::max();
    return number >= -limit && number <= limit ? static_cast<float>(number) : defaultValue;
}

// The first member named key (documents may repeat keys); null when there is none.
const rapidjson::Value* findMember(const rapidjson::Value& root, const char* key)
{
    if (!root.IsObject() || key == nullptr)
    {
        return nullptr;
    }
    const rapidjson::SizeType length = static_cast<rapidjson::SizeType>(std::strlen(key));
    // A linear scan that compares length first, then bytes, so a stored name with a NUL inside it
    // does not match the shorter key before that NUL.
    for (auto member = root.MemberBegin(); member != root.MemberEnd(); ++member)
    {
        if (member->name.GetStringLength() == length &&
            std::memcmp(member->name.GetString(), key, length) == 0)
        {
            return &member->value;
        }
    }
    return nullptr;
}

const rapidjson::Value* elementAt(const rapidjson::Value& array, int index)
{
    // RapidJSON only asserts that an index is in range, so it is checked here: an array of 3
    // elements accepts 0 to 2.
    if (!array.IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= array.Size())
    {
        return nullptr;
    }
    return &array[static_cast<rapidjson::SizeType>(index)];
}

} // namespace

JsonHelper* JsonHelper::sharedHelper()
{
    if (sharedInstance == nullptr)
    {
        sharedInstance = new JsonHelper();
    }
    return sharedInstance;
}

void JsonHelper::purgeHelper()
{
    delete sharedInstance;
    // Without this reset the next sharedHelper would hand out the deleted object.
    sharedInstance = nullptr;
}

const rapidjson::Value& JsonHelper::getSubDict(const rapidjson::Value& root, const char* key) const
{
    const rapidjson::Value* member = findMember(root, key);
    return member != nullptr ? *member : nullValue();
}

const rapidjson::Value& JsonHelper::getSubDictAt(const rapidjson::Value& root, const char* key,
                                                 int index) const
{
    // A missing key needs no test here: getSubDict then gives the null value, which getItemAt
    // treats as no array.
    return getItemAt(getSubDict(root, key), index);
}

const rapidjson::Value& JsonHelper::getDictFromArray(const rapidjson::Value& root, const char* key,
                                                     int index) const
{
    return getSubDictAt(root, key, index);
}

const rapidjson::Value& JsonHelper::getItemAt(const rapidjson::Value& array, int index) const
{
    const rapidjson::Value* element = elementAt(array, index);
    return element != nullptr ? *element : nullValue();
}

int JsonHelper::getIntValue(const rapidjson::Value& root, const char* key, int defaultValue) const
{
    const rapidjson::Value& value = getSubDict(root, key);
    if (value.IsInt())
    {
        return value.GetInt();
    }
    if (!value.IsNumber())
    {
        return defaultValue;
    }
    // Truncating before the range check lets 2147483647.5 read as 2147483647, while 3000000000
    // still gives the default; -2.9 reads as -2.
    const double number = std::trunc(value.GetDouble());
    // Written as a negated range test so that NaN also takes the default; casting a double outside
    // the int range is undefined.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()))
    {
        return defaultValue;
    }
    return static_cast<int>(number);
}

float JsonHelper::getFloatValue(const rapidjson::Value& root, const char* key,
                                float defaultValue) const
{
    return floatOf(getSubDict(root, key), defaultValue);
}

bool JsonHelper::getBoolValue(const rapidjson::Value& root, const char* key,
                              bool defaultValue) const
{
    const rapidjson::Value& value = getSubDict(root, key);
    // The default covers absent and null members only: with a default of true, the number 1 still
    // reads as false.
    return value.IsNull() ? defaultValue : value.IsTrue();
}

const char* JsonHelper::getStringValue(const rapidjson::Value& root, const char* key,
                                       const char* defaultValue) const
{
    const rapidjson::Value& value = getSubDict(root, key);
    return value.IsString() ? value.GetString() : defaultValue;
}

int JsonHelper::getArrayCount(const rapidjson::Value& root, const char* key, int defaultValue) const
{
    const rapidjson::Value& value = getSubDict(root, key);
    // An empty array counts 0, not the default.
    return value.IsArray() ? static_cast<int>(value.Size()) : defaultValue;
}

float JsonHelper::getFloatFromArray(const rapidjson::Value& root, const char* key, int index,
                                    float defaultValue) const
{
    return floatOf(getSubDictAt(root, key, index), defaultValue);
}

const char* JsonHelper::getStringFromArray(const rapidjson::Value& root, const char* key, int index,
                                           const char* defaultValue) const
{
    const rapidjson::Value& element = getSubDictAt(root, key, index);
    return element.IsString() ? element.GetString() : defaultValue;
}

bool JsonHelper::exists(const rapidjson::Value& value) const
{
    // Cannot tell a missing member from one that holds null: for {"a": null}, getSubDict's result
    // does not exist here, yet hasMember finds "a".
    return !value.IsNull();
}

bool JsonHelper::hasMember(const rapidjson::Value& root, const char* key) const
{
    return findMember(root, key) != nullptr;
}

bool JsonHelper::hasIndex(const rapidjson::Value& value, int index) const
{
    return elementAt(value, index) != nullptr;
}

} // namespace engine2d::extension
