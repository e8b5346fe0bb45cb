/*
 * Gives a scene's JSON tree the fixed member positions its binary readers expect, and takes the
 * fillers out again on the way back. layoutCsbScene starts Layout::gameObject at the root, which
 * goes down through child objects, components and triggers. Objects are built by appending: each
 * call of addCopyOf, addIfPresent or pad takes exactly one position, so the order of these calls
 * is the layout itself. removeScenePadding knows a filler by its position too, so it must see the
 * members in the order they were laid out.
 */
#include "csbconverter/csb_layouts.h"

#include <cstring>
#include <string>

namespace csbconverter
{

namespace
{

using Allocator = rapidjson::Document::AllocatorType;

// Takes positions 2 to 9 in this order, "x" at 2 and "rotation" at 9; adding or moving an entry
// shifts the members behind it.
const char* const kNodeProperties[] = {"x",      "y",      "visible", "objecttag",
                                       "zorder", "scalex", "scaley",  "rotation"};

class Layout
{
public:
    explicit Layout(Allocator& allocator) : m_allocator(allocator)
    {
    }

    // Gives an object even for an entry that is not one: every position is then a filler.
    rapidjson::Value gameObject(const rapidjson::Value& entry, bool isRoot)
    {
        rapidjson::Value out(rapidjson::kObjectType);
        addCopyOf(out, entry, "name");
        addCopyOf(out, entry, "classname");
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
        // Position 10 in both shapes, after two names and eight properties.
        pad(out);
        // Only the root has a place for triggers; a "Triggers" member of a child object is left
        // out.
        if (isRoot)
        {
            addIfPresent(out, entry, "gameobjects", &Layout::children);
            pad(out);
            addIfPresent(out, entry, "Triggers", &Layout::triggers);
            pad(out);
            addIfPresent(out, entry, "components", &Layout::components);
        }
        else
        {
            // Fills position 11, which puts the child objects at 12, one place later than in the
            // root.
            pad(out);
            addIfPresent(out, entry, "gameobjects", &Layout::children);
            addIfPresent(out, entry, "components", &Layout::components);
        }
        return out;
    }

private:
    // Calls gameObject for each child, so the recursion goes as deep as the scene is nested. A
    // "gameobjects" member that is not an array becomes an empty one.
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
            // `this->` is needed because the loop variable hides the method of the same name.
            out.PushBack(this->component(component), m_allocator);
        }
        return out;
    }

    rapidjson::Value component(const rapidjson::Value& entry)
    {
        rapidjson::Value out(rapidjson::kObjectType);
        pad(out);
        addCopyOf(out, entry, "classname");
        addCopyOf(out, entry, "name");
        // The kind is checked before the comparison, since GetString may only be called on a text.
        const bool isAttribute = entry.IsObject() && entry.HasMember("classname") &&
                                 entry["classname"].IsString() &&
                                 std::strcmp(entry["classname"].GetString(), "SGComAttribute") == 0;
        // One filler goes either before the file data or after it: the data lands at 4 or at 3,
        // and "loop" at 5 in both cases.
        if (!isAttribute)
        {
            pad(out);
        }
        addIfPresent(out, entry, "fileData", &Layout::fileData);
        if (isAttribute)
        {
            pad(out);
        }
        addCopyOf(out, entry, "loop");
        addCopyOf(out, entry, "selectedactionname");
        return out;
    }

    // Takes the whole component rather than its file data, as addIfPresent calls it. File data
    // that is not an object becomes an empty text under its own key, which removeScenePadding
    // keeps because the key is no filler name.
    rapidjson::Value fileData(const rapidjson::Value& entry)
    {
        if (!entry.IsObject() || !entry.HasMember("fileData") || !entry["fileData"].IsObject())
        {
            return rapidjson::Value("", m_allocator);
        }
        const rapidjson::Value& data = entry["fileData"];
        rapidjson::Value out(rapidjson::kObjectType);
        addCopyOf(out, data, "path");
        addCopyOf(out, data, "plistFile");
        addCopyOf(out, data, "resourceType");
        return out;
    }

    // A trigger keeps its members and their order; only the entries inside "conditions" and
    // "actions" are rearranged.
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
            addCopyOf(copied, part, "classname");
            addCopyOf(copied, part, "dataitems");
            out.PushBack(copied, m_allocator);
        }
        return out;
    }

    // Static because the array view arrayOf returns only refers to its value: a local array would
    // be gone before the caller's loop ran.
    static const rapidjson::Value& emptyArray()
    {
        static const rapidjson::Value empty(rapidjson::kArrayType);
        return empty;
    }

    // A missing key, a value of another kind or an entry that is no object gives an empty view, so
    // callers can loop without checks.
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

    // The kind comes first, as HasMember may only be called on an object.
    static bool has(const rapidjson::Value& entry, const char* key)
    {
        return entry.IsObject() && entry.HasMember(key);
    }

    // A member the entry lacks takes its place as padding: the readers find an empty text
    // there, which they read as they read a missing member, and the conversion back to JSON
    // leaves it out, so the document comes back with the members it had.
    void addCopyOf(rapidjson::Value& object, const rapidjson::Value& entry, const char* key)
    {
        if (has(entry, key))
        {
            add(object, key, copy(entry[key]));
        }
        else
        {
            pad(object);
        }
    }

    // `layOut` gets the whole entry and looks up its own key in it, so `key` must be the one that
    // method reads.
    void addIfPresent(rapidjson::Value& object, const rapidjson::Value& entry, const char* key,
                      rapidjson::Value (Layout::*layOut)(const rapidjson::Value&))
    {
        if (has(entry, key))
        {
            add(object, key, (this->*layOut)(entry));
        }
        else
        {
            pad(object);
        }
    }

    // Copies the name into the allocator, because pad and triggers pass the text of a local string
    // that does not outlive them.
    void add(rapidjson::Value& object, const char* name, rapidjson::Value value)
    {
        object.AddMember(rapidjson::Value(name, m_allocator), value, m_allocator);
    }

    // The member count before the addition is the position the filler takes: an object with three
    // members gets "_3".
    void pad(rapidjson::Value& object)
    {
        const std::string name = "_" + std::to_string(object.MemberCount());
        add(object, name.c_str(), rapidjson::Value("", m_allocator));
    }

    Allocator& m_allocator;
};

} // namespace

// The tree is built with the allocator of `out`, which must own what is swapped in. The cast picks
// the swap of the values alone, as Document's own Swap takes another Document.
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
    // Counts positions as they were stored, erased members included. In {"_0": "", "classname":
    // "A", "_2": ""} the last member is still at 2 after "_0" has gone, so its name matches.
    rapidjson::SizeType position = 0;
    for (auto member = scene.MemberBegin(); member != scene.MemberEnd(); ++position)
    {
        // Name, position and empty text must all agree: a "_5" that holds a text, or stands
        // elsewhere, is kept.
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
