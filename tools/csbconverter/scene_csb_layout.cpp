#include "csbconverter/csb_layouts.h"

#include <cstring>
#include <string>

namespace csbconverter
{

namespace
{

using Allocator = rapidjson::Document::AllocatorType;

const char* const kNodeProperties[] = {"x",      "y",      "visible", "objecttag",
                                       "zorder", "scalex", "scaley",  "rotation"};

class Layout
{
public:
    explicit Layout(Allocator& allocator) : m_allocator(allocator)
    {
    }

    rapidjson::Value gameObject(const rapidjson::Value& entry, bool isRoot)
    {
        rapidjson::Value out(rapidjson::kObjectType);
        add(out, "name", copyOf(entry, "name"));
        add(out, "classname", copyOf(entry, "classname"));
        for (const char* property : kNodeProperties)
        {
            if (entry.IsObject() && entry.HasMember(property))
            {
                add(out, property, copy(entry[property]));
            }
            else
            {
                pad(out);
            }
        }
        pad(out);
        if (isRoot)
        {
            add(out, "gameobjects", children(entry));
            pad(out);
            add(out, "Triggers", triggers(entry));
            pad(out);
            add(out, "components", components(entry));
        }
        else
        {
            pad(out);
            add(out, "gameobjects", children(entry));
            add(out, "components", components(entry));
        }
        return out;
    }

private:
    rapidjson::Value children(const rapidjson::Value& entry)
    {
        rapidjson::Value out(rapidjson::kArrayType);
        for (const rapidjson::Value& child : arrayOf(entry, "gameobjects"))
        {
            out.PushBack(gameObject(child, false), m_allocator);
        }
        return out;
    }

    rapidjson::Value components(const rapidjson::Value& entry)
    {
        rapidjson::Value out(rapidjson::kArrayType);
        for (const rapidjson::Value& component : arrayOf(entry, "components"))
        {
            out.PushBack(this->component(component), m_allocator);
        }
        return out;
    }

    rapidjson::Value component(const rapidjson::Value& entry)
    {
        rapidjson::Value out(rapidjson::kObjectType);
        pad(out);
        add(out, "classname", copyOf(entry, "classname"));
        add(out, "name", copyOf(entry, "name"));
        const bool isAttribute = entry.IsObject() && entry.HasMember("classname") &&
                                 entry["classname"].IsString() &&
                                 std::strcmp(entry["classname"].GetString(), "SGComAttribute") == 0;
        if (!isAttribute)
        {
            pad(out);
        }
        add(out, "fileData", fileData(entry));
        if (isAttribute)
        {
            pad(out);
        }
        add(out, "loop", copyOf(entry, "loop"));
        add(out, "selectedactionname", copyOf(entry, "selectedactionname"));
        return out;
    }

    rapidjson::Value fileData(const rapidjson::Value& entry)
    {
        if (!entry.IsObject() || !entry.HasMember("fileData") || !entry["fileData"].IsObject())
        {
            return rapidjson::Value("", m_allocator);
        }
        const rapidjson::Value& data = entry["fileData"];
        rapidjson::Value out(rapidjson::kObjectType);
        add(out, "path", copyOf(data, "path"));
        add(out, "plistFile", copyOf(data, "plistFile"));
        add(out, "resourceType", copyOf(data, "resourceType"));
        return out;
    }

    rapidjson::Value triggers(const rapidjson::Value& entry)
    {
        rapidjson::Value out(rapidjson::kArrayType);
        for (const rapidjson::Value& trigger : arrayOf(entry, "Triggers"))
        {
            rapidjson::Value copied(rapidjson::kObjectType);
            for (const auto& member : trigger.GetObject())
            {
                const std::string name = member.name.GetString();
                rapidjson::Value value = name == "conditions" || name == "actions"
                                             ? parts(member.value)
                                             : copy(member.value);
                add(copied, name.c_str(), std::move(value));
            }
            out.PushBack(copied, m_allocator);
        }
        return out;
    }

    // Conditions and actions: the class name first, the data items second, as readers take
    // them by position.
    rapidjson::Value parts(const rapidjson::Value& list)
    {
        rapidjson::Value out(rapidjson::kArrayType);
        if (!list.IsArray())
        {
            return out;
        }
        for (const rapidjson::Value& part : list.GetArray())
        {
            rapidjson::Value copied(rapidjson::kObjectType);
            add(copied, "classname", copyOf(part, "classname"));
            add(copied, "dataitems", copyOf(part, "dataitems"));
            out.PushBack(copied, m_allocator);
        }
        return out;
    }

    static const rapidjson::Value& emptyArray()
    {
        static const rapidjson::Value empty(rapidjson::kArrayType);
        return empty;
    }

    static rapidjson::Value::ConstArray arrayOf(const rapidjson::Value& entry, const char* key)
    {
        if (entry.IsObject() && entry.HasMember(key) && entry[key].IsArray())
        {
            return entry[key].GetArray();
        }
        return emptyArray().GetArray();
    }

    rapidjson::Value copy(const rapidjson::Value& value)
    {
        return rapidjson::Value(value, m_allocator);
    }

    // A missing member is written as empty text.
    rapidjson::Value copyOf(const rapidjson::Value& entry, const char* key)
    {
        if (entry.IsObject() && entry.HasMember(key))
        {
            return copy(entry[key]);
        }
        return rapidjson::Value("", m_allocator);
    }

    void add(rapidjson::Value& object, const char* name, rapidjson::Value value)
    {
        object.AddMember(rapidjson::Value(name, m_allocator), value, m_allocator);
    }

    void pad(rapidjson::Value& object)
    {
        const std::string name = "_" + std::to_string(object.MemberCount());
        add(object, name.c_str(), rapidjson::Value("", m_allocator));
    }

    Allocator& m_allocator;
};

} // namespace

void layoutCsbScene(const rapidjson::Value& scene, rapidjson::Document& out)
{
    Layout layout(out.GetAllocator());
    rapidjson::Value root = layout.gameObject(scene, true);
    static_cast<rapidjson::Value&>(out).Swap(root);
}

void removeScenePadding(rapidjson::Value& scene)
{
    if (scene.IsArray())
    {
        for (rapidjson::Value& element : scene.GetArray())
        {
            removeScenePadding(element);
        }
        return;
    }
    if (!scene.IsObject())
    {
        return;
    }
    rapidjson::SizeType position = 0;
    for (auto member = scene.MemberBegin(); member != scene.MemberEnd(); ++position)
    {
        const bool isPadding = member->value.IsString() && member->value.GetStringLength() == 0 &&
                               member->name.GetString() == "_" + std::to_string(position);
        if (isPadding)
        {
            // Erasing keeps the order of the members after it, which readers may rely on.
            member = scene.EraseMember(member);
            continue;
        }
        removeScenePadding(member->value);
        ++member;
    }
}

} // namespace csbconverter
