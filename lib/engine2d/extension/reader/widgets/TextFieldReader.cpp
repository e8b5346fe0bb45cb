/*
 * Fills a text field from editor data in JSON or CSB form. The CSB pass is the table alone, each
 * key setting its property. The JSON pass walks the same table first, then sets in code what
 * depends on another member: the touch size needs both sides, and the length limit and password
 * text need their flags.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/ui/widgets/TextField.h"
#include "extension/reader/widgets/reader_values.h"

#include <iterator>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::TextField;

// CSB delivers the touch width and height as separate keys, so each of those rows reads the other
// side back from the field. Starting from 0 by 0, a width of 100 gives 100 by 0, then a height of
// 40 gives 100 by 40, and the reverse order ends the same.
const PropertyRow<TextField> kRows[] = {
    {"placeHolder", PropertyKind::kText, byDefault("inputs words here"), kWhenPresent,
     [](TextField& field, const PropertyValue& value) { field.setPlaceHolder(value.text); }},
    {"text", PropertyKind::kText, byDefault("Text Field"), kWhenPresent,
     [](TextField& field, const PropertyValue& value) { field.setText(value.text); }},
    {"fontSize", PropertyKind::kInt, byDefault(20), kWhenPresent,
     [](TextField& field, const PropertyValue& value) { field.setFontSize(value.integer); }},
    {"fontName", PropertyKind::kText, byDefault("微软雅黑"), kWhenPresent,
     [](TextField& field, const PropertyValue& value) { field.setFontName(value.text); }},
    {"touchSizeWidth", PropertyKind::kFloat, kByCode, kByCode,
     [](TextField& field, const PropertyValue& value)
     { field.setTouchSize(SGSize(value.real, field.getTouchSize().height)); }},
    {"touchSizeHeight", PropertyKind::kFloat, kByCode, kByCode,
     [](TextField& field, const PropertyValue& value)
     { field.setTouchSize(SGSize(field.getTouchSize().width, value.real)); }},
    {"maxLengthEnable", PropertyKind::kBool, byDefault(false), byDefault(false),
     [](TextField& field, const PropertyValue& value) { field.setMaxLengthEnabled(value.flag); }},
    {"maxLength", PropertyKind::kInt, kByCode, kByCode,
     [](TextField& field, const PropertyValue& value) { field.setMaxLength(value.integer); }},
    {"passwordEnable", PropertyKind::kBool, byDefault(false), byDefault(false),
     [](TextField& field, const PropertyValue& value) { field.setPasswordEnabled(value.flag); }},
    {"passwordStyleText", PropertyKind::kText, kByCode, kByCode,
     [](TextField& field, const PropertyValue& value) { field.setPasswordStyleText(value.text); }},
};

} // namespace

template <>
const PropertyTable<TextField> TextFieldReader::kTable = {std::begin(kRows), std::end(kRows)};

template <>
void TextFieldReader::applyJsonOptions(engine2d::ui::Widget* widget,
                                       const rapidjson::Value& options)
{
    applyJsonKind<TextField>(
        widget, options,
        [&](TextField& field)
        {
            const JsonHelper json;
            // Must come first: it sets the two enable flags that the conditions below read back
            // from the field.
            applyTableRows(field, options, JsonDialect::kCurrent);
            SGSize size;
            // With only one of the two members present the field keeps the touch size it had.
            if (readJsonSize(options, "touchSizeWidth", "touchSizeHeight", size))
            {
                field.setTouchSize(size);
            }
            // The limit is read only when the flag is on, and is 10 when the member is missing;
            // with the flag off, maxLength in the file is ignored.
            if (field.isMaxLengthEnabled())
            {
                field.setMaxLength(json.getIntValue(options, "maxLength", 10));
            }
            if (field.isPasswordEnabled())
            {
                field.setPasswordStyleText(json.getStringValue(options, "passwordStyleText", "*"));
            }
            // Only the JSON form gives a text field a text area and alignments.
            if (readJsonSize(options, "areaWidth", "areaHeight", size))
            {
                field.setTextAreaSize(size);
            }
            // Alignments have no default here: a missing member leaves the field's own alignment.
            if (json.hasMember(options, "hAlignment"))
            {
                field.setTextHorizontalAlignment(
                    enumFromFile(json.getIntValue(options, "hAlignment"), kSGTextAlignmentRight));
            }
            if (json.hasMember(options, "vAlignment"))
            {
                field.setTextVerticalAlignment(enumFromFile(json.getIntValue(options, "vAlignment"),
                                                            kSGVerticalTextAlignmentBottom));
            }
        });
}

template <>
void TextFieldReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                         const CSBNode& options)
{
    // No step here checks the enable flags, so maxLength and passwordStyleText are set whenever
    // their keys occur, even with the flag off.
    applyBinaryKindRows(widget, loader, options, PlainPass::kOtherClassOnly, kRows);
}

} // namespace engine2d::extension
