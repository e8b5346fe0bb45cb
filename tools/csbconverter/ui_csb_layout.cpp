#include "csbconverter/csb_layouts.h"
#include "csbconverter/json_building.h"

#include "extension/reader/format/studio_version.h"

#include <cstring>

namespace csbconverter
{

namespace
{

using Allocator = rapidjson::Document::AllocatorType;

bool is(const rapidjson::Value& key, const char* name)
{
    return std::strcmp(key.GetString(), name) == 0;
}

// The binary widget readers take a resource object's path and type by position.
bool isResource(const rapidjson::Value& value)
{
    return value.IsObject() && (value.HasMember("path") || value.HasMember("plistFile") ||
                                value.HasMember("resourceType"));
}

rapidjson::Value options(const rapidjson::Value& source, Allocator& allocator)
{
    if (!source.IsObject())
    {
        return rapidjson::Value(source, allocator);
    }
    rapidjson::Value out(rapidjson::kObjectType);
    for (const auto& member : source.GetObject())
    {
        rapidjson::Value value;
        if (isResource(member.value))
        {
            copyWithFront(member.value,
                          {{"path", emptyText}, {"plistFile", emptyText}, {"resourceType", zero}},
                          value, allocator);
        }
        else
        {
            value.CopyFrom(member.value, allocator);
        }
        out.AddMember(rapidjson::Value(member.name, allocator), value, allocator);
    }
    return out;
}

rapidjson::Value widget(const rapidjson::Value& source, Allocator& allocator)
{
    if (!source.IsObject())
    {
        return rapidjson::Value(source, allocator);
    }
    rapidjson::Value out(rapidjson::kObjectType);
    for (const auto& member : source.GetObject())
    {
        rapidjson::Value value;
        if (is(member.name, "children") && member.value.IsArray())
        {
            value.SetArray();
            for (const rapidjson::Value& child : member.value.GetArray())
            {
                value.PushBack(widget(child, allocator), allocator);
            }
        }
        else if (is(member.name, "options"))
        {
            value = options(member.value, allocator);
        }
        else
        {
            value.CopyFrom(member.value, allocator);
        }
        out.AddMember(rapidjson::Value(member.name, allocator), value, allocator);
    }
    return out;
}

} // namespace

bool layOutUiForCsb(const rapidjson::Value& document, rapidjson::Document& out,
                    std::string& failure)
{
    const auto version = document.FindMember("version");
    const char* versionText = version != document.MemberEnd() && version->value.IsString()
                                  ? version->value.GetString()
                                  : nullptr;
    if (engine2d::extension::studioVersionInteger(versionText) <
        engine2d::extension::kFirstCurrentUiVersion)
    {
        failure = versionText == nullptr
                      ? std::string("a UI file without a \"version\" text is a legacy file")
                      : "a UI file of version \"" + std::string(versionText) +
                            "\" is a legacy file";
        failure += ", which has no binary form: the binary reader needs 0.2.5.0 or later";
        return false;
    }
    out.SetObject();
    Allocator& allocator = out.GetAllocator();
    const auto addDesignSize = [&]() {
        for (const char* key : {"designWidth", "designHeight"})
        {
            const auto size = document.FindMember(key);
            if (size != document.MemberEnd())
            {
                out.AddMember(rapidjson::Value(key, allocator),
                              rapidjson::Value(size->value, allocator), allocator);
            }
        }
    };
    for (const auto& member : document.GetObject())
    {
        if (is(member.name, "designWidth") || is(member.name, "designHeight"))
        {
            continue;
        }
        if (is(member.name, "widgetTree"))
        {
            // The binary reader takes the design size only when it comes before the tree.
            addDesignSize();
            out.AddMember(rapidjson::Value(member.name, allocator),
                          widget(member.value, allocator), allocator);
            continue;
        }
        out.AddMember(rapidjson::Value(member.name, allocator),
                      rapidjson::Value(member.value, allocator), allocator);
    }
    return true;
}

} // namespace csbconverter
