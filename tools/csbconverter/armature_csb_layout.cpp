#include "csbconverter/csb_layouts.h"
#include "csbconverter/json_building.h"

#include <cstring>

namespace csbconverter
{

namespace
{

using Allocator = rapidjson::Document::AllocatorType;

rapidjson::Value armatureType(Allocator& allocator)
{
    return rapidjson::Value("ArmatureData", allocator);
}

// The JSON reader's defaults: version 0.1, opaque white (and zero for a sprite display and
// the origin).
rapidjson::Value firstVersion(Allocator& /*allocator*/)
{
    return rapidjson::Value(0.1);
}

rapidjson::Value fullChannel(Allocator& /*allocator*/)
{
    return rapidjson::Value(255);
}

// Lays out `source`, found under `key` (the member's key, or the list's key for an element),
// and every value below it.
rapidjson::Value layOut(const rapidjson::Value& source, const char* key, bool isElement,
                        Allocator& allocator)
{
    if (source.IsArray())
    {
        rapidjson::Value out(rapidjson::kArrayType);
        for (const rapidjson::Value& element : source.GetArray())
        {
            out.PushBack(layOut(element, key, true, allocator), allocator);
        }
        return out;
    }
    if (!source.IsObject())
    {
        return rapidjson::Value(source, allocator);
    }
    const auto isKey = [key](const char* name) { return std::strcmp(key, name) == 0; };
    // Only the objects read by position are reordered into a copy; the others are walked in
    // place, so a deep tree is not copied once for every level above each value.
    rapidjson::Value placed;
    const rapidjson::Value* members = &placed;
    if (isElement && isKey("armature_data"))
    {
        copyWithFront(source,
                      {{"__type", armatureType},
                       {"version", firstVersion},
                       {"name", emptyText},
                       {"bone_data", emptyList}},
                      placed, allocator);
    }
    else if (isElement && isKey("display_data"))
    {
        copyWithFront(source,
                      {{"name", emptyText}, {"displayType", zero}, {"skin_data", emptyList}},
                      placed, allocator);
    }
    else if (!isElement && isKey("color"))
    {
        // Read as exactly four channels in this order.
        copyWithFront(
            source,
            {{"a", fullChannel}, {"r", fullChannel}, {"g", fullChannel}, {"b", fullChannel}},
            placed, allocator, true);
    }
    else if (isElement && isKey("vertex"))
    {
        copyWithFront(source, {{"x", zero}, {"y", zero}}, placed, allocator);
    }
    else
    {
        members = &source;
    }
    rapidjson::Value out(rapidjson::kObjectType);
    for (const auto& member : members->GetObject())
    {
        out.AddMember(rapidjson::Value(member.name, allocator),
                      layOut(member.value, member.name.GetString(), false, allocator), allocator);
    }
    return out;
}

} // namespace

void layOutArmatureForCsb(const rapidjson::Value& document, rapidjson::Document& out)
{
    rapidjson::Value root = layOut(document, "", false, out.GetAllocator());
    static_cast<rapidjson::Value&>(out).Swap(root);
}

} // namespace csbconverter
