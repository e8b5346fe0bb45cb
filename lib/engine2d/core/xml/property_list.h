#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine2d
{

class SGObject;

// One value of an XML property list, typed as the file holds it.
struct PropertyListValue
{
    enum class Kind
    {
        kDictionary,
        kArray,
        kString,
        kInteger,
        kReal,
        kBoolean,
        kData, // text kept as written (base64)
        kDate, // text kept as written
    };

    Kind kind = Kind::kString;
    std::string text;
    int64_t integer = 0;
    double real = 0.0;
    bool boolean = false;
    // Dictionary: keys[i] names items[i], in file order. Array: the items.
    std::vector<std::string> keys;
    std::vector<PropertyListValue> items;

    static PropertyListValue ofKind(Kind kind);
    static PropertyListValue ofText(const std::string& text);
    static PropertyListValue ofInteger(int64_t integer);
    static PropertyListValue ofReal(double real);
    static PropertyListValue ofBoolean(bool boolean);
};

// Deepest nesting of dictionaries and arrays a property list may have; below the XML
// parser's own element depth limit, so this check is the one that answers.
constexpr int kMaxPropertyListDepth = 64;

// Parses an XML property list: a "plist" element holding one value, or a bare value element.
// False (logged with `origin`) for malformed XML, binary property lists, unknown elements,
// a key without a value, unreadable numbers and nesting deeper than kMaxPropertyListDepth;
// `root` is unspecified then.
bool parsePropertyList(const char* bytes, size_t length, const std::string& origin,
                       PropertyListValue& root);

// The XML text of a property list holding `root`.
std::string writePropertyList(const PropertyListValue& root);

// The engine value of a property-list value: dictionaries and arrays become SGDictionary and
// SGArray, strings SGString, numbers and booleans the SGString of their text ("1", "2.5");
// data and dates have none and give null, and are left out of their container. A new
// object (reference count 1, owned by the caller); nothing is autoreleased.
SGObject* newEngineValue(const PropertyListValue& value);

// The property-list value of an engine object: SGDictionary (integer keys as decimal text),
// SGArray, SGString, and the boxed numbers and booleans. False for any other object, which
// containers leave out.
bool makePropertyListValue(SGObject* object, PropertyListValue& value);

// The text a number shows as a string value: the shortest decimal that reads back the same.
std::string formatPropertyListReal(double value);

} // namespace engine2d
