/*
 * Rebuilds a CSB trigger list as RapidJSON values inside the caller's document. The outer function
 * walks the triggers and picks their members by name, handing events to one helper and both
 * conditions and actions to another, which in turn converts the data items. Everything is
 * allocated from the output document, and each finished value is moved into its parent, which
 * leaves the local variable null.
 */
#include "extension/scene/reader/trigger_json.h"

#include "extension/editor_format/CSBLoader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine2d::extension
{

namespace
{

using Allocator = rapidjson::Document::AllocatorType;

// Passing the allocator makes RapidJSON copy the characters; without it the value would merely
// point at the caller's text.
rapidjson::Value text(const char* value, Allocator& allocator)
{
    return rapidjson::Value(value, allocator);
}

bool isNamed(const CSBLoader& document, const CSBNode& node, const char* name)
{
    return std::strcmp(node.getName(document), name) == 0;
}

// A number item is an int when its text reads as a whole number, else a float. A text that
// reads as no finite number stays text, since JSON cannot hold it as a number.
rapidjson::Value numberValue(const char* value, Allocator& allocator)
{
    // Both parsers stop at the first character that does not fit. "12" gives 12 and 12.0 and
    // becomes an int; "1.5" gives 1 and 1.5, which differ by 0.5, and becomes a double; text
    // without a leading number gives 0 twice and becomes the int 0.
    const int whole = std::atoi(value);
    const double real = std::atof(value);
    if (!std::isfinite(real))
    {
        return text(value, allocator);
    }
    if (std::fabs(static_cast<float>(whole) - static_cast<float>(real)) < 1e-7f)
    {
        return rapidjson::Value(whole);
    }
    return rapidjson::Value(real);
}

// The name "key" is tested before the type, so a key stays text even when it is stored as a
// number. Any other member supplies "value" according to its type, whatever its name, and members
// of further types are passed over.
rapidjson::Value convertDataItem(const CSBLoader& document, const CSBNode& item,
                                 Allocator& allocator)
{
    rapidjson::Value out(rapidjson::kObjectType);
    for (const CSBNode& member : CSBChildren(document, item))
    {
        const char* value = member.getValue(document);
        if (isNamed(document, member, "key"))
        {
            out.AddMember("key", text(value, allocator), allocator);
        }
        else if (member.getType(document) == CSBNode::kNumber)
        {
            out.AddMember("value", numberValue(value, allocator), allocator);
        }
        else if (member.getType(document) == CSBNode::kString)
        {
            out.AddMember("value", text(value, allocator), allocator);
        }
    }
    return out;
}

// Shared by conditions and actions. An element with neither known member still adds an empty
// object, so the result has one entry per element in the same order.
rapidjson::Value convertParts(const CSBLoader& document, const CSBNode& list, Allocator& allocator)
{
    rapidjson::Value parts(rapidjson::kArrayType);
    for (const CSBNode& element : CSBChildren(document, list))
    {
        rapidjson::Value part(rapidjson::kObjectType);
        for (const CSBNode& member : CSBChildren(document, element))
        {
            if (isNamed(document, member, "classname"))
            {
                part.AddMember("classname", text(member.getValue(document), allocator), allocator);
            }
            else if (isNamed(document, member, "dataitems"))
            {
                rapidjson::Value items(rapidjson::kArrayType);
                for (const CSBNode& item : CSBChildren(document, member))
                {
                    items.PushBack(convertDataItem(document, item, allocator), allocator);
                }
                part.AddMember("dataitems", items, allocator);
            }
        }
        parts.PushBack(part, allocator);
    }
    return parts;
}

rapidjson::Value convertEvents(const CSBLoader& document, const CSBNode& list, Allocator& allocator)
{
    rapidjson::Value events(rapidjson::kArrayType);
    for (const CSBNode& element : CSBChildren(document, list))
    {
        const CSBChildren fields(document, element);
        // The size test comes first, so that member 0 of an empty element is not read. Elements
        // that fail are dropped, which can make the result shorter than the list.
        if (fields.size() > 0 && isNamed(document, fields[0], "id"))
        {
            rapidjson::Value event(rapidjson::kObjectType);
            event.AddMember("id", std::atoi(fields[0].getValue(document)), allocator);
            events.PushBack(event, allocator);
        }
    }
    return events;
}

} // namespace

void convertCsbTriggers(const CSBLoader& document, const CSBNode& list, rapidjson::Document& out)
{
    Allocator& allocator = out.GetAllocator();
    // Discards whatever the document held before, so an empty list gives an empty array.
    out.SetArray();
    for (const CSBNode& element : CSBChildren(document, list))
    {
        // For example, a trigger with id "7" and one event element with id "3" becomes
        // {"id":7,"events":[{"id":3}]}.
        rapidjson::Value trigger(rapidjson::kObjectType);
        for (const CSBNode& member : CSBChildren(document, element))
        {
            if (isNamed(document, member, "id"))
            {
                trigger.AddMember("id", std::atoi(member.getValue(document)), allocator);
            }
            else if (isNamed(document, member, "events"))
            {
                trigger.AddMember("events", convertEvents(document, member, allocator), allocator);
            }
            else if (isNamed(document, member, "conditions"))
            {
                trigger.AddMember("conditions", convertParts(document, member, allocator),
                                  allocator);
            }
            else if (isNamed(document, member, "actions"))
            {
                trigger.AddMember("actions", convertParts(document, member, allocator), allocator);
            }
        }
        out.PushBack(trigger, allocator);
    }
}

} // namespace engine2d::extension
