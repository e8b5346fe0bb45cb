/*
 * Parses JSON text with RapidJSON and reduces the parser's error state to a bool.
 */
#include "extension/editor_support/json_document.h"

namespace engine2d::extension
{

bool parseJsonDocument(rapidjson::Document& document, const char* text, size_t length)
{
    document.Parse<rapidjson::kParseIterativeFlag>(text, length);
    return !document.HasParseError();
}

} // namespace engine2d::extension
