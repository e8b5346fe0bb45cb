#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace engine2d::extension
{

// Parses text[0, length) into the document, iteratively, so that deep nesting cannot exhaust
// the stack. True when the text parsed; the document is then its root value.
bool parseJsonDocument(rapidjson::Document& document, const char* text, size_t length);

// The parse error of a document parseJsonDocument refused, with its position:
// "JSON parse error at offset 12: Missing a comma or '}' after an object member."
std::string describeJsonParseError(const rapidjson::Document& document);

} // namespace engine2d::extension
