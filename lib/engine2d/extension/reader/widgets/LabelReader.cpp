/*
 * Applies text label options from JSON or CSB data: text, font, alignment, text area and touch
 * scaling. The binary form is served by the rows alone. The JSON form runs the rows and then adds
 * two things in code: the font name, which may need the UI file's folder in front, and the text
 * area, which is set as one size.
 */
#include "extension/reader/widgets/WidgetKindReader.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/reader_file_path.h"
#include "extension/ui/widgets/Label.h"
#include "extension/reader/widgets/reader_values.h"

#include <cctype>
#include <iterator>
#include <string>

namespace engine2d::extension
{

namespace
{

using engine2d::ui::Label;

// A font file beside the UI file (extension ".ttf" in any case) is named from the UI file's
// folder; any other name is a system font, given unchanged.
std::string jsonFontName(const char* name)
{
    // The name must not be null, because a std::string is built from it.
    const std::string font = name;
    // The last dot counts: "Title.v2.ttf" gives ".ttf", which becomes ".TTF" and gets the folder
    // in front. "Arial" has no dot, gives an empty extension and is returned as it is.
    const size_t dot = font.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : font.substr(dot);
    for (char& character : extension)
    {
        // The cast to unsigned char is required: toupper is undefined for negative values other
        // than EOF, and bytes of non-ASCII names can be negative as plain char.
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    }
    return extension == ".TTF" ? getReaderFilePath() + font : font;
}

// The area rows each change one side and keep the other, since a CSB file holds width and height
// as separate members. From 0 x 0, "areaWidth" 200 gives 200 x 0, and "areaHeight" 50 then gives
// 200 x 50.
const PropertyRow<Label> kRows[] = {
    {"touchScaleEnable", PropertyKind::kBool, byDefault(false), byDefault(false),
     [](Label& label, const PropertyValue& value)
     { label.setTouchScaleChangeEnabled(value.flag); }},
    {"text", PropertyKind::kText, byDefault("Text Label"), kWhenPresent,
     [](Label& label, const PropertyValue& value) { label.setText(value.text); }},
    {"fontSize", PropertyKind::kInt, byDefault(20), kWhenPresent,
     [](Label& label, const PropertyValue& value) { label.setFontSize(value.integer); }},
    // The binary form always names the font from the UI file's folder; the JSON forms decide
    // by the name's extension, in code.
    {"fontName", PropertyKind::kText, kByCode, kByCode,
     [](Label& label, const PropertyValue& value)
     { label.setFontName((getReaderFilePath() + value.text).c_str()); }},
    {"areaWidth", PropertyKind::kFloat, kByCode, kByCode,
     [](Label& label, const PropertyValue& value)
     { label.setTextAreaSize(SGSize(value.real, label.getTextAreaSize().height)); }},
    {"areaHeight", PropertyKind::kFloat, kByCode, kByCode,
     [](Label& label, const PropertyValue& value)
     { label.setTextAreaSize(SGSize(label.getTextAreaSize().width, value.real)); }},
    {"hAlignment", PropertyKind::kInt, kWhenPresent, kWhenPresent,
     [](Label& label, const PropertyValue& value)
     { label.setTextHorizontalAlignment(enumFromFile(value.integer, kSGTextAlignmentRight)); }},
    {"vAlignment", PropertyKind::kInt, kWhenPresent, kWhenPresent,
     [](Label& label, const PropertyValue& value) {
         label.setTextVerticalAlignment(
             enumFromFile(value.integer, kSGVerticalTextAlignmentBottom));
     }},
};

} // namespace

template <> const PropertyTable<Label> LabelReader::kTable = {std::begin(kRows), std::end(kRows)};

template <>
void LabelReader::applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options)
{
    applyJsonKind<Label>(
        widget, options,
        [&](Label& label)
        {
            const JsonHelper json;
            applyTableRows(label, options, JsonDialect::kCurrent);
            // The rows leave "fontName" to code in JSON, so this is where the font is set. The
            // fallback name has no dot and so stays a system font.
            label.setFontName(
                jsonFontName(json.getStringValue(options, "fontName", "微软雅黑")).c_str());
            SGSize area;
            // If readJsonSize returns false, the label's text area is left alone.
            if (readJsonSize(options, "areaWidth", "areaHeight", area))
            {
                label.setTextAreaSize(area);
            }
        });
}

template <>
void LabelReader::applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                     const CSBNode& options)
{
    applyBinaryKindRows(widget, loader, options, PlainPass::kOtherClassOnly, kRows);
}

} // namespace engine2d::extension
