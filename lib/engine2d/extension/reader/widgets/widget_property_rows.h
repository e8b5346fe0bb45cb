#pragma once

#include "extension/editor_format/CSBLoader.h"
#include "extension/ui/base/ui_types.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace engine2d::extension
{

// How a property's value is read: from a JSON member or from a CSB value text.
enum class PropertyKind
{
    kInt,
    kFloat,
    kBool,
    kText,
    // A resource object naming an image: file name and texture type.
    kImage,
};

// What a JSON walk does with a row: apply the row's default when the key is missing, apply
// the row only when the key is there (a text only when it is a string), or leave the key to the
// reader's own code, because its effect depends on another key there. A CSB walk applies every
// row whose key it meets, in the file's order.
enum class JsonUse
{
    kDefault,
    kWhenPresent,
    kByCode,
};

struct PropertyDefault
{
    JsonUse use;
    float number;
    const char* text;
};

constexpr PropertyDefault byDefault(float number)
{
    return PropertyDefault{JsonUse::kDefault, number, nullptr};
}

constexpr PropertyDefault byDefault(const char* text)
{
    return PropertyDefault{JsonUse::kDefault, 0.0f, text};
}

constexpr PropertyDefault kWhenPresent{JsonUse::kWhenPresent, 0.0f, nullptr};

// Applied only when the key is there, with number for a member of another type.
constexpr PropertyDefault whenPresent(float number)
{
    return PropertyDefault{JsonUse::kWhenPresent, number, nullptr};
}
constexpr PropertyDefault kByCode{JsonUse::kByCode, 0.0f, nullptr};

// A value read for one row: the member of the row's kind is set.
struct PropertyValue
{
    int integer = 0;
    float real = 0.0f;
    bool flag = false;
    const char* text = "";
    std::string imageName;
    engine2d::ui::TextureResType imageType = engine2d::ui::UI_TEX_TYPE_LOCAL;
};

// One property of a widget kind: its key, its kind, what a current JSON file and a legacy one
// do when the key is missing, and the setter. One table per widget kind serves the JSON, the
// CSB and the legacy reader, so a property is added in one place.
template <typename WidgetType> struct PropertyRow
{
    const char* key;
    PropertyKind kind;
    PropertyDefault json;
    PropertyDefault legacy;
    void (*apply)(WidgetType&, const PropertyValue&);
};

// A widget kind's whole table, for code in another file.
template <typename WidgetType> struct PropertyTable
{
    const PropertyRow<WidgetType>* first;
    const PropertyRow<WidgetType>* last;
};

// The setter of an image row: the widget's loader of that image.
template <typename WidgetType, void (WidgetType::*Load)(const char*, engine2d::ui::TextureResType)>
void loadImage(WidgetType& widget, const PropertyValue& value)
{
    (widget.*Load)(value.imageName.c_str(), value.imageType);
}

enum class JsonDialect
{
    kCurrent,
    kLegacy,
};

// Reads options[key] as kind into value. False when the row is not to be applied: the key is
// left to code, it is missing and only applied when present, or an image names no file.
bool readJsonProperty(const rapidjson::Value& options, const char* key, PropertyKind kind,
                      const PropertyDefault& fallback, PropertyValue& value);
// Reads the CSB member as kind into value. False when an image names no file.
bool readBinaryProperty(const CSBLoader& loader, const CSBNode& member, PropertyKind kind,
                        PropertyValue& value);

// Applies the rows in [first, last) to the widget, in the table's order: a kind whose JSON
// steps in code fall between rows applies its table in parts.
template <typename WidgetType>
void applyJsonRows(WidgetType& widget, const rapidjson::Value& options,
                   const PropertyRow<WidgetType>* first, const PropertyRow<WidgetType>* last,
                   JsonDialect dialect)
{
    for (const PropertyRow<WidgetType>* row = first; row != last; ++row)
    {
        const PropertyDefault& fallback =
            dialect == JsonDialect::kCurrent ? row->json : row->legacy;
        PropertyValue value;
        if (readJsonProperty(options, row->key, row->kind, fallback, value))
        {
            row->apply(widget, value);
        }
    }
}

// Applies every row of the table to the widget, in the table's order.
template <typename WidgetType, size_t Count>
void applyJsonRows(WidgetType& widget, const rapidjson::Value& options,
                   const PropertyRow<WidgetType> (&rows)[Count], JsonDialect dialect)
{
    applyJsonRows(widget, options, rows, rows + Count, dialect);
}

// Applies the row in [first, last) of the CSB member's key. False when none has that key.
template <typename WidgetType>
bool applyBinaryRow(WidgetType& widget, const CSBLoader& loader, const CSBNode& member,
                    const PropertyRow<WidgetType>* first, const PropertyRow<WidgetType>* last)
{
    const char* key = member.getName(loader);
    for (const PropertyRow<WidgetType>* row = first; row != last; ++row)
    {
        if (std::strcmp(key, row->key) == 0)
        {
            PropertyValue value;
            if (readBinaryProperty(loader, member, row->kind, value))
            {
                row->apply(widget, value);
            }
            return true;
        }
    }
    return false;
}

// Applies the row of the CSB member's key. False when no row has that key.
template <typename WidgetType, size_t Count>
bool applyBinaryRow(WidgetType& widget, const CSBLoader& loader, const CSBNode& member,
                    const PropertyRow<WidgetType> (&rows)[Count])
{
    return applyBinaryRow(widget, loader, member, rows, rows + Count);
}

// Applies the row of each member of the CSB options that has one, in the file's order.
template <typename WidgetType, size_t Count>
void applyBinaryRows(WidgetType& widget, const CSBLoader& loader, const CSBNode& options,
                     const PropertyRow<WidgetType> (&rows)[Count])
{
    for (const CSBNode& member : CSBChildren(loader, options))
    {
        applyBinaryRow(widget, loader, member, rows);
    }
}

} // namespace engine2d::extension
