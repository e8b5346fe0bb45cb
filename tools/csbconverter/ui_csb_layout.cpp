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

// A null class name: every widget's options.
const JsonOnlyDefault kJsonOnlyDefaults[] = {
    {nullptr, "tag", nullptr, 0},
    {"Label", "text", "Text Label", 0},       {"Label", "fontSize", nullptr, 20},
    {"Label", "fontName", "微软雅黑", 0},
    {"LabelBMFont", "text", "Text Label", 0}, {"TextField", "placeHolder", "inputs words here", 0},
    {"TextField", "text", "Text Field", 0},   {"TextField", "fontSize", nullptr, 20},
    {"TextField", "fontName", "微软雅黑", 0}, {"Button", "fontName", "微软雅黑", 0},
};

// The extension of a font file name, in lower case, when it names a font file (as the font
// lookup takes it: .ttf, .otf, .ttc, .otc after the last "/"); empty for a system font name.
std::string fontFileExtension(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
    {
        return "";
    }
    std::string extension = name.substr(dot + 1);
    for (char& character : extension)
    {
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    const bool isFontFile =
        extension == "ttf" || extension == "otf" || extension == "ttc" || extension == "otc";
    return isFontFile ? extension : "";
}

bool options(const rapidjson::Value& source, const std::string& className, const std::string& path,
             rapidjson::Value& out, Allocator& allocator, std::string& failure)
{
    if (!source.IsObject())
    {
        out.CopyFrom(source, allocator);
        return true;
    }
    // The binary reader puts the UI file's folder in front of every label font; the JSON one
    // does so for a ".ttf" file only. A system font name comes to the same font either way
    // (the font lookup takes such a name by its last path component), and so does a .ttf
    // file; another font file would be looked for in another folder.
    const auto font = source.FindMember("fontName");
    const std::string extension = font != source.MemberEnd() && font->value.IsString()
                                      ? fontFileExtension(font->value.GetString())
                                      : "";
    if (className == "Label" && !extension.empty() && extension != "ttf")
    {
        failure = "the label at " + path + " is drawn from the font file \"" +
                  std::string(font->value.GetString()) +
                  "\", which the binary form cannot hold: its reader looks for every label "
                  "font in the UI file's folder, the JSON reader for a ." +
                  extension + " file from the resource root; use a .ttf file";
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
        const bool isForClass = fallback.className == nullptr || className == fallback.className;
        if (isForClass && !source.HasMember(fallback.key))
        {
            rapidjson::Value value = fallback.text != nullptr
                                         ? rapidjson::Value(fallback.text, allocator)
                                         : rapidjson::Value(fallback.number);
            out.AddMember(rapidjson::Value(fallback.key, allocator), value, allocator);
        }
    }
    return true;
}

// `path` is the widget's JSON pointer: grown and cut back around each member, so that a long
// key costs its length once rather than once for every value below it.
bool widget(const rapidjson::Value& source, std::string& path, rapidjson::Value& out,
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
        const size_t widgetPathLength = path.size();
        path += '/';
        path.append(member.name.GetString(), member.name.GetStringLength());
        rapidjson::Value value;
        if (is(member.name, "children") && member.value.IsArray())
        {
            value.SetArray();
            rapidjson::SizeType position = 0;
            for (const rapidjson::Value& child : member.value.GetArray())
            {
                const size_t childrenPathLength = path.size();
                path += '/' + std::to_string(position++);
                rapidjson::Value laidOut;
                if (!widget(child, path, laidOut, allocator, failure))
                {
                    return false;
                }
                path.resize(childrenPathLength);
                value.PushBack(laidOut, allocator);
            }
        }
        else if (is(member.name, "options"))
        {
            if (!options(member.value, className, path, value, allocator, failure))
            {
                return false;
            }
        }
        else
        {
            value.CopyFrom(member.value, allocator);
        }
        out.AddMember(rapidjson::Value(member.name, allocator), value, allocator);
        path.resize(widgetPathLength);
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
            std::string path = "/widgetTree";
            if (!widget(member.value, path, tree, allocator, failure))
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
