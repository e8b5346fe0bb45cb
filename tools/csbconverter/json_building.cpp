/*
 * Builds JSON objects whose members must come in a given order. copyWithFront puts the listed keys
 * first and fills a gap through the default maker that FrontMember holds as a function pointer.
 */
#include "csbconverter/json_building.h"

#include <cstring>

namespace csbconverter
{

rapidjson::Value emptyText(rapidjson::Document::AllocatorType& allocator)
{
    return rapidjson::Value("", allocator);
}

// The allocator is taken only to match FrontMember::makeDefault; an empty array needs no memory.
rapidjson::Value emptyList(rapidjson::Document::AllocatorType& /*allocator*/)
{
    return rapidjson::Value(rapidjson::kArrayType);
}

rapidjson::Value zero(rapidjson::Document::AllocatorType& /*allocator*/)
{
    return rapidjson::Value(0);
}

void copyWithFront(const rapidjson::Value& source, std::initializer_list<FrontMember> front,
                   rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator,
                   bool dropRest)
{
    // Clears `out` first, so `out` must not be `source` or a part of it.
    out.SetObject();
    for (const FrontMember& member : front)
    {
        const auto found = source.FindMember(member.key);
        rapidjson::Value value = found != source.MemberEnd()
                                     ? rapidjson::Value(found->value, allocator)
                                     : member.makeDefault(allocator);
        out.AddMember(rapidjson::Value(member.key, allocator), value, allocator);
    }
    if (dropRest)
    {
        return;
    }
    for (const auto& member : source.GetObject())
    {
        // A source {b, path} with front keys path and plistFile gives path, plistFile, b. A front
        // key the source repeats is placed once, with its first value.
        bool isFront = false;
        for (const FrontMember& placed : front)
        {
            isFront = isFront || std::strcmp(member.name.GetString(), placed.key) == 0;
        }
        if (!isFront)
        {
            out.AddMember(rapidjson::Value(member.name, allocator),
                          rapidjson::Value(member.value, allocator), allocator);
        }
    }
}

} // namespace csbconverter
