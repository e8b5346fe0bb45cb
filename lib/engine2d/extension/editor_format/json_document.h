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

// How many levels the tree of `root` nests, the root counting as level 1 and every value below
// it (a scalar too) one more than its parent: `1` has 1 level, `{"a": [1]}` 3. Counted without
// recursion and in one pass; a tree deeper than `limit` answers limit + 1 as soon as it is met.
unsigned int jsonNestingLevels(const rapidjson::Value& root, unsigned int limit);

} // namespace engine2d::extension
