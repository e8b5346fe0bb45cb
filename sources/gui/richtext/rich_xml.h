#pragma once

#include <rapidxml/rapidxml.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace gui
{

// The XML documents of rich text: the text-format file and the markup of a rich text.
using XmlDocument = rapidxml::xml_document<char>;
using XmlNode = rapidxml::xml_node<char>;

// Elements may nest this deep; the parser recurses once per level, so deeper input would
// run it out of stack.
constexpr int kMaxXmlDepth = 256;

// Parses the buffer in place; the nodes point into it, so it must outlive the document. A
// zero byte ends the text (one is appended when the buffer has none). False with a message
// on a syntax error or when elements nest deeper than kMaxXmlDepth.
bool parseXmlInPlace(std::vector<char>& buffer, XmlDocument& document, std::string& error);

// The first child element of the node with the name (case-sensitive), or null.
const XmlNode* findChildElement(const XmlNode& node, const char* name);
// The child element after this one, or null.
const XmlNode* nextElement(const XmlNode& node);

// Attribute readers. A decimal integer: its leading digits with an optional sign, saturated
// at the int range, 0 when missing or without digits. A flag: true only for exactly "true".
// A colour: "0x" and hexadecimal digits, 0 for anything else or more than 32 bits. An
// alignment: "left" 1, "right" 2, "center" 3, anything else (or missing) 0. A string: the
// value, empty when missing.
int readIntAttribute(const XmlNode& node, const char* name);
bool readFlagAttribute(const XmlNode& node, const char* name);
uint32_t readColorAttribute(const XmlNode& node, const char* name);
int readAlignAttribute(const XmlNode& node, const char* name);
std::string readStringAttribute(const XmlNode& node, const char* name);

} // namespace gui
