/*
 * Converts between three forms of a property list: XML text, a tree of PropertyListValue, and
 * engine objects. Reading runs from a tinyxml2 document through the recursive Parser into the
 * tree, from which newEngineValue builds engine containers and strings. Writing runs the other
 * way, through makePropertyListValue and writePropertyList. The trip is not symmetrical: numbers
 * and booleans turn into SGString when engine objects are built, so they are written back as
 * strings. A parse failure is logged where it is found and travels up as false, leaving the tree
 * partly filled.
 */
#include "core/xml/property_list.h"

#include "core/base/SGArray.h"
#include "core/base/SGBool.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "core/log/SGLog.h"
#include "core/xml/xml_error.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstring>
#include <string_view>

namespace engine2d
{

namespace
{

using Kind = PropertyListValue::Kind;

// The view points into `text`, so that string must outlive it and stay unchanged meanwhile.
std::string_view trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        return std::string_view();
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    // For " 42\n" first is 1 and last is 2, which takes 2 characters.
    return std::string_view(text).substr(first, last - first + 1);
}

// All text and CDATA inside the element, entities resolved.
std::string elementText(const tinyxml2::XMLElement& element)
{
    std::string text;
    for (const tinyxml2::XMLNode* node = element.FirstChild(); node != nullptr;
         node = node->NextSibling())
    {
        // Child elements and comments add nothing, and the text on both sides of them is joined:
        // "ab<!-- x -->cd" gives "abcd".
        if (node->ToText() != nullptr)
        {
            text += node->Value();
        }
    }
    return text;
}

// A whole trimmed decimal number; a leading "+" is allowed.
template <typename Number> bool parseNumber(const std::string& text, Number& value)
{
    std::string_view digits = trimmed(text);
    // std::from_chars takes no leading plus, so one is dropped here. "+-5" keeps its plus and is
    // therefore refused, as is a lone "+".
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-')
    {
        digits.remove_prefix(1);
    }
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value);
    // All of the text has to be used up: "12px" stops at the "p" and fails, and so does "2.5" read
    // as an integer. A number too large for the type sets result.ec.
    return !digits.empty() && result.ec == std::errc() && result.ptr == end;
}

// Builds the value tree by recursion: parseValue chooses by element name and passes containers to
// parseDictionary or parseArray, which call it back for their items one level deeper. It keeps
// only a reference to the origin, so that string must outlive the parser.
class Parser
{
public:
    explicit Parser(const std::string& origin) : m_origin(origin)
    {
    }

    bool parseValue(const tinyxml2::XMLElement& element, int depth, PropertyListValue& value)
    {
        const char* name = element.Name();
        if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0)
        {
            // Only containers are checked. The root has depth 0, so depths 0 to 63 allow 64 nested
            // containers and a 65th fails, while a string inside the 64th still reads.
            if (depth >= kMaxPropertyListDepth)
            {
                return fail("nesting deeper than " + std::to_string(kMaxPropertyListDepth) +
                            " levels");
            }
            // Only "dict" and "array" get here, so the first letter tells them apart.
            return name[0] == 'd' ? parseDictionary(element, depth, value)
                                  : parseArray(element, depth, value);
        }
        // The text is stored untrimmed for every scalar kind: strings need their blanks, and the
        // failure messages below quote it. For numbers and booleans the typed member is what gets
        // written out later.
        value.text = elementText(element);
        if (std::strcmp(name, "string") == 0)
        {
            value.kind = Kind::kString;
        }
        else if (std::strcmp(name, "integer") == 0)
        {
            value.kind = Kind::kInteger;
            if (!parseNumber(value.text, value.integer))
            {
                return fail("integer \"" + value.text + "\" does not read");
            }
        }
        else if (std::strcmp(name, "real") == 0)
        {
            value.kind = Kind::kReal;
            if (!parseNumber(value.text, value.real))
            {
                return fail("real \"" + value.text + "\" does not read");
            }
        }
        else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0)
        {
            value.kind = Kind::kBoolean;
            value.boolean = name[0] == 't';
        }
        else if (std::strcmp(name, "data") == 0)
        {
            value.kind = Kind::kData;
        }
        else if (std::strcmp(name, "date") == 0)
        {
            value.kind = Kind::kDate;
        }
        else
        {
            return fail("unknown element <" + std::string(name) + ">");
        }
        return true;
    }

    // Returns false so that a caller can log and give up in one statement.
    bool fail(const std::string& message)
    {
        SGLogLoadFailure("plist", m_origin, message);
        return false;
    }

private:
    bool parseDictionary(const tinyxml2::XMLElement& element, int depth, PropertyListValue& value)
    {
        value.kind = Kind::kDictionary;
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
        {
            // Children must alternate between key and value, so each pass of this loop starts on a
            // key.
            if (std::strcmp(child->Name(), "key") != 0)
            {
                return fail("<" + std::string(child->Name()) + "> where a <key> was expected");
            }
            const tinyxml2::XMLElement* item = child->NextSiblingElement();
            if (item == nullptr)
            {
                return fail("key \"" + elementText(*child) + "\" has no value");
            }
            // Key and item are appended together to keep keys[i] and items[i] paired. A repeated
            // key is not merged here; both pairs stay, in file order.
            value.keys.push_back(elementText(*child));
            value.items.emplace_back();
            // The item is filled in place. The reference stays valid because the recursion appends
            // only to the item's own vectors, not to this one.
            if (!parseValue(*item, depth + 1, value.items.back()))
            {
                return false;
            }
            // Steps onto the value, so the loop's own advance lands on the next key: four
            // children, key, string, key, integer, take two passes.
            child = item;
        }
        return true;
    }

    bool parseArray(const tinyxml2::XMLElement& element, int depth, PropertyListValue& value)
    {
        value.kind = Kind::kArray;
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
        {
            value.items.emplace_back();
            if (!parseValue(*child, depth + 1, value.items.back()))
            {
                return false;
            }
        }
        return true;
    }

    const std::string& m_origin;
};

// Writes one value as one element, calling itself for the items of containers, so each OpenElement
// must be matched by a CloseElement before returning.
void writeValue(tinyxml2::XMLPrinter& printer, const PropertyListValue& value)
{
    switch (value.kind)
    {
    case Kind::kDictionary:
        printer.OpenElement("dict");
        // Stops at the shorter list, so a value built by hand with unequal keys and items loses
        // the unpaired rest rather than being indexed past an end.
        for (size_t i = 0; i < value.items.size() && i < value.keys.size(); ++i)
        {
            printer.OpenElement("key");
            printer.PushText(value.keys[i].c_str());
            printer.CloseElement();
            writeValue(printer, value.items[i]);
        }
        printer.CloseElement();
        return;
    case Kind::kArray:
        printer.OpenElement("array");
        for (const PropertyListValue& item : value.items)
        {
            writeValue(printer, item);
        }
        printer.CloseElement();
        return;
    case Kind::kBoolean:
        // A boolean is carried by the element's name alone, as <true/> or <false/>.
        printer.OpenElement(value.boolean ? "true" : "false");
        printer.CloseElement();
        return;
    case Kind::kInteger:
        printer.OpenElement("integer");
        printer.PushText(std::to_string(value.integer).c_str());
        printer.CloseElement();
        return;
    case Kind::kReal:
        printer.OpenElement("real");
        printer.PushText(formatPropertyListReal(value.real).c_str());
        printer.CloseElement();
        return;
    case Kind::kString:
    case Kind::kData:
    case Kind::kDate:
        // These kinds differ only in the element name; data and dates go out as the text that was
        // read.
        printer.OpenElement(value.kind == Kind::kString ? "string"
                            : value.kind == Kind::kData ? "data"
                                                        : "date");
        printer.PushText(value.text.c_str());
        printer.CloseElement();
        return;
    }
}

} // namespace

PropertyListValue PropertyListValue::ofKind(Kind kind)
{
    PropertyListValue value;
    value.kind = kind;
    return value;
}

PropertyListValue PropertyListValue::ofText(const std::string& text)
{
    PropertyListValue value = ofKind(Kind::kString);
    value.text = text;
    return value;
}

PropertyListValue PropertyListValue::ofInteger(int64_t integer)
{
    PropertyListValue value = ofKind(Kind::kInteger);
    value.integer = integer;
    return value;
}

PropertyListValue PropertyListValue::ofReal(double real)
{
    PropertyListValue value = ofKind(Kind::kReal);
    value.real = real;
    return value;
}

PropertyListValue PropertyListValue::ofBoolean(bool boolean)
{
    PropertyListValue value = ofKind(Kind::kBoolean);
    value.boolean = boolean;
    return value;
}

bool parsePropertyList(const char* bytes, size_t length, const std::string& origin,
                       PropertyListValue& root)
{
    Parser parser(origin);
    if (bytes == nullptr || length == 0)
    {
        return parser.fail("empty file");
    }
    // The length is tested first so that memcmp does not read past a shorter buffer.
    if (length >= 6 && std::memcmp(bytes, "bplist", 6) == 0)
    {
        return parser.fail("binary property lists are not read; store it as XML");
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(bytes, length) != tinyxml2::XML_SUCCESS)
    {
        return parser.fail(describeXmlError(document));
    }
    const tinyxml2::XMLElement* element = document.RootElement();
    // The wrapper is optional. Only its first child element is taken as the value, and an empty
    // wrapper leaves null for the check below.
    if (element != nullptr && std::strcmp(element->Name(), "plist") == 0)
    {
        element = element->FirstChildElement();
    }
    if (element == nullptr)
    {
        return parser.fail("no value");
    }
    // Parsing only appends to keys and items, so whatever the caller's value held before has to be
    // cleared first.
    root = PropertyListValue();
    return parser.parseValue(*element, 0, root);
}

std::string writePropertyList(const PropertyListValue& root)
{
    tinyxml2::XMLPrinter printer;
    // No byte order mark, but an XML declaration.
    printer.PushHeader(false, true);
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    writeValue(printer, root);
    printer.CloseElement();
    // CStrSize counts the terminating zero, which must not become part of the string.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

SGObject* newEngineValue(const PropertyListValue& value)
{
    switch (value.kind)
    {
    case Kind::kDictionary:
    {
        SGDictionary* dictionary = new SGDictionary();
        for (size_t i = 0; i < value.items.size() && i < value.keys.size(); ++i)
        {
            SGObject* item = newEngineValue(value.items[i]);
            if (item != nullptr)
            {
                dictionary->setObject(item, value.keys[i]);
                // Drops the reference that came with the new item, since this function owns it;
                // the dictionary holds its own.
                item->release();
            }
        }
        return dictionary;
    }
    case Kind::kArray:
    {
        SGArray* array = new SGArray();
        for (const PropertyListValue& itemValue : value.items)
        {
            SGObject* item = newEngineValue(itemValue);
            if (item != nullptr)
            {
                array->addObject(item);
                item->release();
            }
        }
        return array;
    }
    case Kind::kString:
        return new SGString(value.text);
    case Kind::kInteger:
        // The text is made from the number, not copied from the file: " +7 " comes out as "7", and
        // a real "2.50" as "2.5".
        return new SGString(std::to_string(value.integer));
    case Kind::kReal:
        return new SGString(formatPropertyListReal(value.real));
    case Kind::kBoolean:
        return new SGString(value.boolean ? "1" : "0");
    case Kind::kData:
    case Kind::kDate:
        // Null makes the container loops above skip the item. A dictionary then lacks the key too,
        // and in an array later items move up: a string, a date and a string give two elements.
        return nullptr;
    }
    return nullptr;
}

// Finds the kind by trying one dynamic_cast after another. A null object passes none of them and
// gives false, like an unsupported type, and `value` is then left at its defaults.
bool makePropertyListValue(SGObject* object, PropertyListValue& value)
{
    value = PropertyListValue();
    if (auto* dictionary = dynamic_cast<SGDictionary*>(object))
    {
        value.kind = Kind::kDictionary;
        for (const SGDictElement& element : *dictionary)
        {
            PropertyListValue item;
            // The item is converted before anything is appended, so an unsupported object drops
            // its key along with it and the two lists stay paired.
            if (makePropertyListValue(element.getObject(), item))
            {
                value.keys.push_back(dictionary->getKeyKind() == SGDictionary::KeyKind::kInteger
                                         ? std::to_string(element.getIntKey())
                                         : element.getStringKey());
                value.items.push_back(std::move(item));
            }
        }
        return true;
    }
    if (auto* array = dynamic_cast<SGArray*>(object))
    {
        value.kind = Kind::kArray;
        for (SGObject* element : *array)
        {
            PropertyListValue item;
            if (makePropertyListValue(element, item))
            {
                value.items.push_back(std::move(item));
            }
        }
        return true;
    }
    if (auto* text = dynamic_cast<SGString*>(object))
    {
        value = PropertyListValue::ofText(text->getString());
    }
    else if (auto* integer = dynamic_cast<SGInteger*>(object))
    {
        value = PropertyListValue::ofInteger(integer->getValue());
    }
    else if (auto* real = dynamic_cast<SGFloat*>(object))
    {
        value = PropertyListValue::ofReal(real->getValue());
    }
    else if (auto* real = dynamic_cast<SGDouble*>(object))
    {
        value = PropertyListValue::ofReal(real->getValue());
    }
    else if (auto* boolean = dynamic_cast<SGBool*>(object))
    {
        value = PropertyListValue::ofBoolean(boolean->getValue());
    }
    else
    {
        return false;
    }
    return true;
}

std::string formatPropertyListReal(double value)
{
    char text[64];
    // The shortest form of a double fits well within 64 characters, so the buffer cannot run out.
    // No terminating zero is written, hence the length from result.ptr. A whole number shows no
    // decimals: 2.0 gives "2".
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

} // namespace engine2d
