#include "csbconverter/csb_layouts.h"
#include "csbconverter/json_building.h"

#include "extension/editor_format/studio_version.h"

#include <cctype>
#include <cstring>
#include <string>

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

// Options whose JSON reader applies a default where the binary one keeps the widget's own:
// written out, so both forms give the same widget.
struct JsonOnlyDefault
{
    const char* className;
    const char* key;
    const char* text;
    int number;
};

const JsonOnlyDefault kJsonOnlyDefaults[] = {
    {"Label", "text", "Text Label", 0},       {"Label", "fontSize", nullptr, 20},
    {"LabelBMFont", "text", "Text Label", 0}, {"TextField", "placeHolder", "inputs words here", 0},
    {"TextField", "text", "Text Field", 0},   {"TextField", "fontSize", nullptr, 20},
    {"TextField", "fontName", "微软雅黑", 0}, {"Button", "fontName", "微软雅黑", 0},
};

bool endsWithTtf(const std::string& name)
{
    if (name.size() < 4)
    {
        return false;
    }
    std::string extension = name.substr(name.size() - 4);
    for (char& character : extension)
    {
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return extension == ".ttf";
}

bool options(const rapidjson::Value& source, const std::string& className, const std::string& path,
             rapidjson::Value& out, Allocator& allocator, std::string& failure)
{
    if (!source.IsObject())
    {
        out.CopyFrom(source, allocator);
        return true;
    }
    // A binary label names its font from the UI file's folder; a JSON one does so only for a
    // ".ttf" file, and takes any other name (or none) for a system font.
    const auto font = source.FindMember("fontName");
    const bool hasFontFile = font != source.MemberEnd() && font->value.IsString() &&
                             endsWithTtf(font->value.GetString());
    if (className == "Label" && !hasFontFile)
    {
        const std::string system =
            font != source.MemberEnd() && font->value.IsString()
                ? "the system font \"" + std::string(font->value.GetString()) + "\""
                : std::string("a system font (no fontName)");
        failure = "the label at " + path + " is drawn in " + system +
                  ", which the binary form cannot hold: its reader takes every label font "
                  "from the UI file's folder; name a .ttf file beside the UI file instead";
        return false;
    }
    out.SetObject();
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
    for (const JsonOnlyDefault& fallback : kJsonOnlyDefaults)
    {
        if (className == fallback.className && !source.HasMember(fallback.key))
        {
            rapidjson::Value value = fallback.text != nullptr
                                         ? rapidjson::Value(fallback.text, allocator)
                                         : rapidjson::Value(fallback.number);
            out.AddMember(rapidjson::Value(fallback.key, allocator), value, allocator);
        }
    }
    return true;
}

bool widget(const rapidjson::Value& source, const std::string& path, rapidjson::Value& out,
            Allocator& allocator, std::string& failure)
{
    if (!source.IsObject())
    {
        out.CopyFrom(source, allocator);
        return true;
    }
    const auto classMember = source.FindMember("classname");
    const std::string className = classMember != source.MemberEnd() && classMember->value.IsString()
                                      ? classMember->value.GetString()
                                      : "";
    out.SetObject();
    for (const auto& member : source.GetObject())
    {
        const std::string memberPath = path + "/" + member.name.GetString();
        rapidjson::Value value;
        if (is(member.name, "children") && member.value.IsArray())
        {
            value.SetArray();
            rapidjson::SizeType position = 0;
            for (const rapidjson::Value& child : member.value.GetArray())
            {
                rapidjson::Value laidOut;
                if (!widget(child, memberPath + "/" + std::to_string(position++), laidOut,
                            allocator, failure))
                {
                    return false;
                }
                value.PushBack(laidOut, allocator);
            }
        }
        else if (is(member.name, "options"))
        {
            if (!options(member.value, className, memberPath, value, allocator, failure))
            {
                return false;
            }
        }
        else
        {
            value.CopyFrom(member.value, allocator);
        }
        out.AddMember(rapidjson::Value(member.name, allocator), value, allocator);
    }
    return true;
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
        failure =
            versionText == nullptr
                ? std::string("a UI file without a \"version\" text is a legacy file")
                : "a UI file of version \"" + std::string(versionText) + "\" is a legacy file";
        failure += ", which has no binary form: the binary reader needs 0.2.5.0 or later";
        return false;
    }
    out.SetObject();
    Allocator& allocator = out.GetAllocator();
    const auto addDesignSize = [&]()
    {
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
            rapidjson::Value tree;
            if (!widget(member.value, "/widgetTree", tree, allocator, failure))
            {
                out.SetNull();
                return false;
            }
            out.AddMember(rapidjson::Value(member.name, allocator), tree, allocator);
            continue;
        }
        out.AddMember(rapidjson::Value(member.name, allocator),
                      rapidjson::Value(member.value, allocator), allocator);
    }
    return true;
}

} // namespace csbconverter
