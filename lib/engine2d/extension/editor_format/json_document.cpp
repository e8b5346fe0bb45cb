/*
 * Parses JSON text, words its parse errors and measures how deep a tree nests, with the parser and
 * the walk both keeping pending work on the heap instead of the call stack.
 */
#include "extension/editor_format/json_document.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <utility>
#include <vector>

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

unsigned int jsonNestingLevels(const rapidjson::Value& root, unsigned int limit)
{
    unsigned int deepest = 0;
    // Each entry pairs a value with its level; for {"a": [1]} the object enters at 1, the array at
    // 2 and the number at 3.
    std::vector<std::pair<const rapidjson::Value*, unsigned int>> pending{{&root, 1}};
    while (!pending.empty())
    {
        const auto [value, level] = pending.back();
        pending.pop_back();
        // Tested before the children are queued: with a limit of 2, that tree returns 3 on
        // reaching the number.
        if (level > limit)
        {
            return limit + 1;
        }
        deepest = std::max(deepest, level);
        if (value->IsObject())
        {
            for (const auto& member : value->GetObject())
            {
                pending.emplace_back(&member.value, level + 1);
            }
        }
        else if (value->IsArray())
        {
            for (const rapidjson::Value& element : value->GetArray())
            {
                pending.emplace_back(&element, level + 1);
            }
        }
    }
    return deepest;
}

} // namespace engine2d::extension
