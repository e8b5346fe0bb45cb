/*
 * Wraps the rapidxml parser for rich text: one step turns a character buffer into a node tree, and
 * small helpers walk its elements and read typed attributes. Parse failures come back as a message
 * instead of an exception. The readers do not fail: a missing or unusable value becomes 0, false
 * or an empty string.
 */
#include "gui/richtext/rich_xml.h"

#include "core/support/xml_nesting.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace gui
{

namespace
{

// The result points into the parsed buffer and is valid as long as that is; null means the
// attribute is missing.
const char* findAttribute(const XmlNode& node, const char* name)
{
    const rapidxml::xml_attribute<char>* attribute = node.first_attribute(name);
    return attribute == nullptr ? nullptr : attribute->value();
}

} // namespace

bool parseXmlInPlace(std::vector<char>& buffer, XmlDocument& document, std::string& error)
{
    if (buffer.empty() || buffer.back() != '\0')
    {
        buffer.push_back('\0');
    }
    // Has to come before the parse, whose recursion is what the limit bounds.
    if (engine2d::xmlNestsDeeperThan(buffer.data(), kMaxXmlDepth))
    {
        error = "elements nest deeper than " + std::to_string(kMaxXmlDepth) + " levels";
        return false;
    }
    // The parser reports malformed input by throwing.
    try
    {
        document.parse<rapidxml::parse_default>(buffer.data());
    }
    catch (const rapidxml::parse_error& exception)
    {
        // The parser reports a pointer into the buffer, so the difference is a byte offset counted
        // from 0.
        error = std::string(exception.what()) + " at offset " +
                std::to_string(exception.where<char>() - buffer.data());
        // Drops the nodes built before the error, so the caller does not see half a tree.
        document.clear();
        return false;
    }
    catch (const std::exception& exception)
    {
        error = exception.what();
        document.clear();
        return false;
    }
    return true;
}

const XmlNode* findChildElement(const XmlNode& node, const char* name)
{
    // A null name matches every node, including text and comments, hence the check of the type.
    for (const XmlNode* child = node.first_node(name); child != nullptr;
         child = child->next_sibling(name))
    {
        if (child->type() == rapidxml::node_element)
        {
            return child;
        }
    }
    return nullptr;
}

const XmlNode* nextElement(const XmlNode& node)
{
    const XmlNode* next = node.next_sibling();
    while (next != nullptr && next->type() != rapidxml::node_element)
    {
        next = next->next_sibling();
    }
    return next;
}

int readIntAttribute(const XmlNode& node, const char* name)
{
    const char* text = findAttribute(node, name);
    if (text == nullptr)
    {
        return 0;
    }
    // Parsing stops at the first character that is not a digit, so "12px" gives 12. The wider type
    // lets values beyond int be clamped below instead of wrapping.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
    {
        return INT_MAX;
    }
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

bool readFlagAttribute(const XmlNode& node, const char* name)
{
    const char* text = findAttribute(node, name);
    return text != nullptr && std::strcmp(text, "true") == 0;
}

uint32_t readColorAttribute(const XmlNode& node, const char* name)
{
    const char* text = findAttribute(node, name);
    if (text == nullptr || std::strncmp(text, "0x", 2) != 0)
    {
        return 0;
    }
    uint32_t value = 0;
    int digits = 0;
    for (const char* p = text + 2; *p != '\0'; ++p, ++digits)
    {
        const char c = *p;
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        // Leading zeros count as digits, so a ninth digit is refused whatever the value is.
        if (digit < 0 || digits == 8)
        {
            return 0;
        }
        // Each digit shifts the earlier ones up by four bits: "0x1A" goes from 1 to 1 * 16 + 10 =
        // 26.
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return value;
}

int readAlignAttribute(const XmlNode& node, const char* name)
{
    const char* text = findAttribute(node, name);
    if (text == nullptr)
    {
        return 0;
    }
    return std::strcmp(text, "left") == 0     ? 1
           : std::strcmp(text, "right") == 0  ? 2
           : std::strcmp(text, "center") == 0 ? 3
                                              : 0;
}

std::string readStringAttribute(const XmlNode& node, const char* name)
{
    const char* text = findAttribute(node, name);
    return text == nullptr ? std::string() : std::string(text);
}

} // namespace gui
