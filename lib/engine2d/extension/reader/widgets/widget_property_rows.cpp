/*
 * Turns one table row's key into a typed value, from a JSON or CSB member, for the row walkers to
 * pass to its setter. A false result makes the walker skip the setter. Only the JSON side has
 * defaults, since a CSB walk starts from the members that are there.
 */
#include "extension/reader/widgets/widget_property_rows.h"

#include "extension/editor_format/JsonHelper.h"
#include "extension/reader/widgets/WidgetReader.h"

namespace engine2d::extension
{

bool readJsonProperty(const rapidjson::Value& options, const char* key, PropertyKind kind,
                      const PropertyDefault& fallback, PropertyValue& value)
{
    const JsonHelper json;
    if (fallback.use == JsonUse::kByCode)
    {
        return false;
    }
    // Tested before presence because readJsonResource itself returns false when there is no name
    // to load.
    if (kind == PropertyKind::kImage)
    {
        return WidgetReader::readJsonResource(options, key, value.imageName, value.imageType);
    }
    if (fallback.use == JsonUse::kWhenPresent && kind != PropertyKind::kText &&
        !json.hasMember(options, key))
    {
        return false;
    }
    switch (kind)
    {
    case PropertyKind::kInt:
        // The float default is cut toward zero: 2.9 would give 2.
        value.integer = json.getIntValue(options, key, static_cast<int>(fallback.number));
        break;
    case PropertyKind::kFloat:
        value.real = json.getFloatValue(options, key, fallback.number);
        break;
    case PropertyKind::kBool:
        value.flag = json.getBoolValue(options, key, fallback.number != 0.0f);
        break;
    case PropertyKind::kText:
        // A text that is missing or no string, with no default, leaves the setter uncalled.
        value.text = json.getStringValue(options, key, fallback.text);
        return value.text != nullptr;
    case PropertyKind::kImage:
        break;
    }
    return true;
}

bool readBinaryProperty(const CSBLoader& loader, const CSBNode& member, PropertyKind kind,
                        PropertyValue& value)
{
    const char* text = member.getValue(loader);
    switch (kind)
    {
    case PropertyKind::kInt:
        value.integer = WidgetReader::textToInt(text);
        break;
    case PropertyKind::kFloat:
        value.real = WidgetReader::textToFloat(text);
        break;
    case PropertyKind::kBool:
        value.flag = WidgetReader::textToBool(text);
        break;
    case PropertyKind::kText:
        // Only the pointer is kept, so the text must stay valid until the setter has run.
        value.text = text;
        break;
    case PropertyKind::kImage:
        // On false, applyBinaryRow still reports the key as handled, so walkBinaryOptions does not
        // pass the member to rest.
        return WidgetReader::readBinaryResource(loader, member, value.imageName, value.imageType);
    }
    return true;
}

} // namespace engine2d::extension
