#include "extension/editor_format/json_document.h"

#include <rapidjson/error/en.h>

namespace engine2d::extension
{

bool parseJsonDocument(rapidjson::Document& document, const char* text, size_t length)
{
    document.Parse<rapidjson::kParseIterativeFlag>(text, length);
    return !document.HasParseError();
}

std::string describeJsonParseError(const rapidjson::Document& document)
{
    return "JSON parse error at offset " + std::to_string(document.GetErrorOffset()) + ": " +
           rapidjson::GetParseError_En(document.GetParseError());
}

} // namespace engine2d::extension
