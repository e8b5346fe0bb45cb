#pragma once

#include <rapidjson/document.h>

#include <cstddef>

namespace engine2d::extension
{

// Parses text[0, length) into the document, iteratively, so that deep nesting cannot exhaust
// the stack. True when the text parsed; the document is then its root value.
bool parseJsonDocument(rapidjson::Document& document, const char* text, size_t length);

} // namespace engine2d::extension
